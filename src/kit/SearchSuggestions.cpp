/*
 * Builds the suggestion panel of a search field from keywords and record chips. setContent and
 * moveHighlight change the stored state and then call rebuild, which makes all lines and chips
 * anew instead of updating them. A tap on a keyword goes out through options_, while a chip pushes
 * its record's page on the navigator. The panel starts hidden; rebuild gives it its height, and
 * showUnder its width and place.
 */
#include "kit/SearchSuggestions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/utils/SearchTable.h"
#include "data/Tables.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/SuggestionList.h"

namespace {

const QString kPersons = QStringLiteral("ActivityListPerson");
const QString kProducts = QStringLiteral("ActivityListProduct");

// The table whose most viewed records a page's panel shows; empty for other pages.
QString chipTable(const QString& className)
{
    if (className == kPersons)
        return QStringLiteral("person");
    if (className == kProducts)
        return QStringLiteral("product");
    return {};
}

// A widget that runs an action when tapped, without taking the focus.
class Tappable : public QWidget {
public:
    explicit Tappable(std::function<void()> onTap)
        : onTap_(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Lets a plain widget paint a style sheet background, which keywordLine uses for the
        // highlighted line.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release counts only inside the widget, so dragging off before letting go cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

private:
    std::function<void()> onTap_;
};

// A capsule on the grey ground.
class Chip : public Tappable {
public:
    using Tappable::Tappable;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MyColors::bg_gray());
        // Half the height as radius makes both ends half circles, whatever the chip's height.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // The line is nothing but its background, which is filled with the palette's Window colour
    // only when this is on.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, MyColors::bg_gray());
    line->setPalette(palette);
    return line;
}

} // namespace

SearchSuggestions::SearchSuggestions(const SearchSuggestionsOptions& options, QWidget* parent)
    : QFrame(parent)
    , options_(options)
{
    setObjectName(QStringLiteral("searchSuggestions"));
    // The border of the style sheet is the frame around the list.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = SuggestionList::dress(this);
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_);
    hide();
}

QList<qint64> SearchSuggestions::mostViewed(const QString& className)
{
    const QString table = chipTable(className);
    if (table.isEmpty())
        return {};
    return SearchTable::mostViewed(table, kMaxChips);
}

void SearchSuggestions::setContent(const QStringList& keywords, const QString& className)
{
    keywords_ = keywords;
    className_ = className;
    // The highlight is a position, not a word. With 5 highlighted, a new list of three keywords
    // clears it; with 1 highlighted it stays and marks whatever keyword is now second.
    if (highlighted_ >= keywords_.size())
        highlighted_ = -1;
    rebuild();
}

void SearchSuggestions::moveHighlight(int step)
{
    if (keywords_.isEmpty())
        return;
    // Without a highlight, Down starts at the first keyword and Up at the last. After that the
    // position is held in range: of four keywords, 3 plus 1 stays 3 and 0 minus 1 stays 0.
    highlighted_ = highlighted_ < 0 ? (step > 0 ? 0 : int(keywords_.size()) - 1)
                                    : qBound(0, highlighted_ + step, int(keywords_.size()) - 1);
    rebuild();
}

void SearchSuggestions::rebuild()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* highlightedLine = nullptr;
    for (int i = 0; i < keywords_.size(); ++i) {
        if (i > 0)
            column->addWidget(divider());
        QWidget* line = keywordLine(i);
        if (i == highlighted_)
            highlightedLine = line;
        column->addWidget(line);
    }
    column->addWidget(divider());
    if (QWidget* chips = chipsRow())
        column->addWidget(chips);
    // Takes up spare height, so the lines stay together at the top.
    column->addStretch(1);
    // The scroll area deletes the content it held before, with all its lines and chips, so no
    // plain pointer to one of them may be kept across a rebuild.
    scroll_->setWidget(content);

    // A content 150 high gives a panel of 152; one of 500 stops at kMaxHeight and scrolls.
    const int height = qMin(content->sizeHint().height() + 2, kMaxHeight);
    setFixedHeight(height);
    // The highlighted line in the middle of the panel, once it is laid out.
    if (highlightedLine != nullptr) {
        // The timer fires only once control is back in the event loop. Another rebuild may have
        // deleted the line by then, which the QPointer shows as null.
        const QPointer<QWidget> target(highlightedLine);
        QTimer::singleShot(0, this, [this, target] {
            if (target != nullptr)
                scroll_->ensureWidgetVisible(target, 0, kMaxHeight / 2);
        });
    }
}

QWidget* SearchSuggestions::keywordLine(int index)
{
    // Copied, since both actions below keep it: they still name this keyword when keywords_ has
    // changed.
    const QString keyword = keywords_.at(index);
    auto* line = new Tappable([this, keyword] {
        if (options_.onPick)
            options_.onPick(keyword);
    });
    // The style sheet below selects by this name, which keeps the background on the line and off
    // the widgets inside it.
    line->setObjectName(QStringLiteral("keywordLine"));
    if (index == highlighted_)
        line->setStyleSheet(QStringLiteral("#keywordLine { background: %1; }").arg(MyColors::bg_gray().name()));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 2, 12, 2);
    auto* text = new MyText(Test::bold(keyword), {.height = 0.0, .size = 14});
    text->setWordWrap(false);
    row->addWidget(text, 1);
    auto* forget = new MyIconButtonSmall([this, keyword] {
        if (options_.onForget)
            options_.onForget(keyword);
    }, MyIcons::close(MyColors::text_gray(), 16));
    forget->setObjectName(QStringLiteral("forgetKeyword"));
    forget->setIconSize(QSize(16, 16));
    forget->setFocusPolicy(Qt::NoFocus);
    row->addWidget(forget);
    return line;
}

QWidget* SearchSuggestions::chipsRow()
{
    const QString table = chipTable(className_);
    // Looked up before mostViewed, so the records are not read when their chips could lead
    // nowhere. On a null return rebuild adds no chips.
    const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(table);
    // The chips lead to the records' view pages: none until those pages exist.
    if (!open)
        return nullptr;
    const QList<qint64> ids = mostViewed(className_);
    if (ids.isEmpty())
        return nullptr;
    QList<QWidget*> chips;
    for (const qint64 id : ids) {
        // The action holds its own copy of open and the id. The page is made at the tap, not while
        // the panel is built.
        auto* chip = new Chip([open, id] {
            if (MyNavi::navi() != nullptr)
                MyNavi::navi()->push(open(id));
        });
        chip->setObjectName(QStringLiteral("chip_%1").arg(id));
        chip->setProperty("recordId", id);
        auto* inner = new QHBoxLayout(chip);
        // The other branch serves products alone: for any other page mostViewed gave no ids and
        // the method has already returned.
        if (table == u"person") {
            inner->setContentsMargins(0, 2, 6, 2);
            inner->addWidget(Tables::getCircleImage(table, id));
        } else {
            inner->setContentsMargins(8, 4, 8, 4);
            auto* name = new MyText(Tables::getStringValue(table, QStringLiteral("name"), id), {.height = 0.0, .size = 13});
            name->setWordWrap(false);
            inner->addWidget(name);
        }
        chips << chip;
    }
    return MyWrap::row(chips, {.spacing = 4, .margin = 8});
}

void SearchSuggestions::showUnder(const QWidget* field)
{
    QWidget* host = parentWidget();
    if (host == nullptr || field == nullptr)
        return;
    // mapTo needs host to be an ancestor of the field, so the panel's parent must contain the
    // field at some depth.
    const QPoint bottomRight = field->mapTo(host, QPoint(field->width(), field->height()));
    const int width = qMin(kWidth, host->width());
    setFixedWidth(width);
    // The right edges line up: a field ending at 700 puts a panel 400 wide at 300. A field ending
    // at 250 would give -150, so the panel starts at 0 and reaches past the field's right edge
    // instead.
    move(qMax(0, bottomRight.x() - width), bottomRight.y());
    show();
    // Siblings added to the host later would otherwise cover the panel.
    raise();
}
