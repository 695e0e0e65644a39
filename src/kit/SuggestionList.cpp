#include "kit/SuggestionList.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

#include "kit/MyColors.h"

SuggestionList::SuggestionList(QLineEdit* field, const SuggestionListOptions& options)
    : field_(field)
    , options_(options)
{
    setObjectName(QStringLiteral("suggestionList"));
    scroll_ = dress(this);
    content_ = new QWidget;
    content_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &SuggestionList::buildInView);
    scroll_->viewport()->installEventFilter(this);
    hide();
    field->installEventFilter(this);
    // The list belongs to its field: it goes when the field goes.
    connect(field, &QObject::destroyed, this, &QObject::deleteLater);
}

QScrollArea* SuggestionList::dress(QFrame* panel)
{
    panel->setLayoutDirection(Qt::RightToLeft);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; }")
                             .arg(panel->objectName(), MyColors::bg_white().name(), MyColors::bg_gray().name()));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    panel->setGraphicsEffect(shadow);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

void SuggestionList::setRows(const QList<int>& heights, RowBuilder build)
{
    // A row may be the one whose tap asked for new rows: it goes once its event is over.
    for (QWidget* row : std::as_const(built_)) {
        row->hide();
        row->deleteLater();
    }
    built_.clear();
    widest_ = 0;
    heights_ = heights;
    build_ = std::move(build);
    highlighted_ = heights_.isEmpty() ? -1 : 0;
    follow();
}

int SuggestionList::topOf(int index) const
{
    return std::accumulate(heights_.begin(), heights_.begin() + index, 0);
}

void SuggestionList::buildInView()
{
    if (!isVisible())
        return;
    const int from = scroll_->verticalScrollBar()->value();
    const int to = from + scroll_->viewport()->height();
    int top = 0;
    for (int i = 0; i < heights_.size(); ++i) {
        const int height = heights_.at(i);
        const bool inView = height > 0 && top < to && top + height > from;
        if (inView && !built_.contains(i)) {
            QWidget* row = build_(i);
            row->setParent(content_);
            row->setFocusPolicy(Qt::NoFocus);
            for (QWidget* child : row->findChildren<QWidget*>())
                child->setFocusPolicy(Qt::NoFocus);
            row->setAutoFillBackground(true);
            row->installEventFilter(this);
            row->setGeometry(0, top, content_->width(), height);
            row->show();
            built_.insert(i, row);
            paintRow(i);
        } else if (!inView && built_.contains(i)) {
            delete built_.take(i);
        }
        top += height;
    }
    // Measured once the new rows have taken their fonts and laid out.
    QMetaObject::invokeMethod(this, &SuggestionList::fitRows, Qt::QueuedConnection);
}

void SuggestionList::fitRows()
{
    for (const QWidget* row : std::as_const(built_))
        widest_ = qMax(widest_, row->sizeHint().width() + 2);
    // A row wider than the list widens it, up to the window: a name is never cut.
    if (isVisible() && widest_ > width() && width() < parentWidget()->width())
        follow();
}

void SuggestionList::paintRow(int index)
{
    QWidget* row = built_.value(index);
    if (row == nullptr)
        return;
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, index == highlighted_ ? MyColors::bg_gray() : MyColors::bg_white());
    row->setPalette(palette);
}

void SuggestionList::centreHighlight()
{
    if (highlighted_ < 0 || heights_.value(highlighted_) == 0)
        return;
    const int middle = topOf(highlighted_) + heights_.at(highlighted_) / 2 - scroll_->viewport()->height() / 2;
    scroll_->verticalScrollBar()->setValue(middle);
}

void SuggestionList::moveHighlight(int step)
{
    if (heights_.isEmpty())
        return;
    const int before = highlighted_;
    highlighted_ = qBound(0, highlighted_ + step, int(heights_.size()) - 1);
    paintRow(before);
    paintRow(highlighted_);
    centreHighlight();
}

bool SuggestionList::pickHighlighted()
{
    if (!isShowing() || highlighted_ < 0)
        return false;
    if (options_.onPick)
        options_.onPick(highlighted_);
    return true;
}

// The rows as wide as the viewport, which the scroll area sets once it has laid out.
void SuggestionList::fitContent()
{
    content_->setFixedSize(scroll_->viewport()->width(), std::accumulate(heights_.begin(), heights_.end(), 0));
    for (auto it = built_.begin(); it != built_.end(); ++it)
        it.value()->setFixedWidth(content_->width());
}

QLineEdit* SuggestionList::field() const
{
    // qobject_cast asks the object its class, which a destructor under way answers truly:
    // no cast of a field that is a QLineEdit no more.
    return qobject_cast<QLineEdit*>(field_.data());
}

bool SuggestionList::isAncestor(const QObject* watched) const
{
    return std::any_of(ancestors_.begin(), ancestors_.end(), [watched](const QPointer<QObject>& at) { return at == watched; });
}

// Shows the list at the field while it should show, else hides it.
void SuggestionList::follow()
{
    const int total = std::accumulate(heights_.begin(), heights_.end(), 0);
    QLineEdit* const field = this->field();
    if (field == nullptr || !field->hasFocus() || !field->isVisible() || total == 0) {
        hide();
        return;
    }
    // The field may have been built before it was put in its window: the list floats on
    // whatever window the field is in now.
    QWidget* host = field->window();
    if (parentWidget() != host)
        setParent(host);
    const int width = qMin(qMax(options_.width > 0 ? options_.width : field->width(), widest_), host->width());
    const QPoint fieldTop = field->mapTo(host, QPoint(0, 0));
    const int room = options_.above ? fieldTop.y() : host->height() - fieldTop.y() - field->height();
    const int height = std::min({total + 2, kMaxHeight, qMax(room, 60)});
    setFixedSize(width, height);
    scroll_->setGeometry(1, 1, width - 2, height - 2);
    fitContent();
    // Right to left: the list lines up with the field's right edge.
    const int x = qMax(0, fieldTop.x() + field->width() - width);
    move(x, options_.above ? fieldTop.y() - height : fieldTop.y() + field->height());
    show();
    raise();
    buildInView();
    // Laid out or scrolled later, the field moves with its ancestors: the list follows them.
    for (QWidget* at = field->parentWidget(); at != nullptr && at != host; at = at->parentWidget()) {
        if (!isAncestor(at)) {
            ancestors_.append(at);
            at->installEventFilter(this);
        }
    }
}

bool SuggestionList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        fitContent();
        return QFrame::eventFilter(watched, event);
    }
    if (watched == field_) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (isShowing() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                moveHighlight(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QFrame::eventFilter(watched, event);
    }
    if (isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && isAncestor(watched)) {
        follow();
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto row = std::find(built_.cbegin(), built_.cend(), watched);
        const int index = row == built_.cend() ? -1 : row.key();
        if (index >= 0 && options_.onPick) {
            highlighted_ = index;
            options_.onPick(index);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
