#include "kit/MyNavi.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>

#include <utility>

#include "kit/Activity.h"

namespace {

QPointer<MyNavi>& installed()
{
    static QPointer<MyNavi> instance;
    return instance;
}

constexpr int kDialogMargin = 16;
constexpr int kSnackMargin = 12;
constexpr char kSnackAbove[] = "fendrelSnackAbove";

// Height a widget wants at a given width.
int heightAt(const QWidget* widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

// The widgets of a dialog that Tab reaches, in the window's tab order. The box itself
// counts only when nothing inside it takes the focus.
QList<QWidget*> tabStops(QWidget* box)
{
    QList<QWidget*> stops;
    for (QWidget* widget = box->nextInFocusChain(); widget != box; widget = widget->nextInFocusChain()) {
        if (box->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(box) && widget->focusProxy() == nullptr)
            stops.append(widget);
    }
    if (stops.isEmpty())
        stops.append(box);
    return stops;
}

// Escape that nothing on the top page took (no control, no key its frame binds, as the
// entry frames do to ask first) goes back, as the page's back arrow does. It reaches the
// host as it goes up from the control with the keyboard.
class EscapeGoesBack : public QObject {
public:
    explicit EscapeGoesBack(MyNavi* navi)
        : QObject(navi)
        , navi_(navi)
    {
        navi->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* page = navi_->currentPage();
        QWidget* focus = QApplication::focusWidget();
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || navi_->topDialog() != nullptr
            || navi_->pages().size() < 2 || page == nullptr || (focus != page && !page->isAncestorOf(focus)))
            return false;
        navi_->pop();
        return true;
    }

private:
    MyNavi* navi_;
};

} // namespace

MyNavi::MyNavi(QWidget* parent)
    : QWidget(parent)
    , stack_(new QStackedWidget(this))
{
    setLayoutDirection(Qt::RightToLeft);
    stack_->setGeometry(rect());
    installed() = this;
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusInDialog(now); });
    new EscapeGoesBack(this);
}

MyNavi::~MyNavi()
{
    // Qt would drop the connection only in ~QObject, after ~QWidget has moved the focus
    // away from the dying children and so called the handler on a half-destroyed host.
    disconnect(focusWatch_);
    if (installed() == this)
        installed() = nullptr;
    // The layers die after this body has run: they must not call back into it.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
}

MyNavi* MyNavi::navi()
{
    return installed();
}

NaviPages& MyNavi::knownPages()
{
    static NaviPages pages;
    return pages;
}

void MyNavi::push(QWidget* page, std::function<void()> onResume)
{
    if (page == nullptr)
        return;
    // Hiding the page below moves Qt's focus elsewhere in it: its keys work again on return.
    if (!pages_.isEmpty() && pages_.last().page != nullptr && pages_.last().page->isAncestorOf(QApplication::focusWidget()))
        pages_.last().focus = QApplication::focusWidget();
    pages_.append({page, std::move(onResume), {}});
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    focusTop();
}

void MyNavi::replace(QWidget* page)
{
    if (page == nullptr)
        return;
    if (pages_.isEmpty()) {
        push(page);
        return;
    }
    // The replacing page inherits the closing callback: the page below reloads when it shows again.
    PageEntry old = pages_.takeLast();
    pages_.append({page, std::move(old.onResume)});
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    discardPage(old.page);
    focusTop();
}

void MyNavi::removeAll(QWidget* page)
{
    if (page == nullptr)
        return;
    while (!dialogs_.isEmpty())
        closeDialogAt(dialogs_.size() - 1);
    const QList<PageEntry> old = std::exchange(pages_, {});
    push(page);
    for (const PageEntry& entry : old)
        discardPage(entry.page);
}

void MyNavi::pop()
{
    if (!dialogs_.isEmpty()) {
        closeDialogAt(dialogs_.size() - 1);
        return;
    }
    if (!pages_.isEmpty())
        closePageAt(pages_.size() - 1);
}

void MyNavi::closePage(QWidget* page)
{
    for (int i = pages_.size() - 1; i >= 0; --i) {
        if (pages_[i].page == page) {
            closePageAt(i);
            return;
        }
    }
}

QWidget* MyNavi::currentPage() const
{
    return pages_.isEmpty() ? nullptr : pages_.last().page.data();
}

QList<QWidget*> MyNavi::pages() const
{
    QList<QWidget*> result;
    for (const PageEntry& entry : pages_)
        result.append(entry.page);
    return result;
}

void MyNavi::closePageAt(int index)
{
    // The bottom page stays: an empty window has no way back.
    if (pages_.size() <= 1) {
        qWarning() << "MyNavi: the last page cannot be closed";
        return;
    }
    const bool wasTop = index == pages_.size() - 1;
    PageEntry entry = pages_.takeAt(index);
    discardPage(entry.page);
    if (wasTop) {
        stack_->setCurrentWidget(pages_.last().page);
        focusTop();
    }
    if (entry.onResume)
        entry.onResume();
    if (wasTop)
        resumeTop();
}

void MyNavi::discardPage(QWidget* page)
{
    if (page == nullptr)
        return;
    stack_->removeWidget(page);
    page->hide();
    // Later: the page may be closing itself from one of its own slots.
    page->deleteLater();
}

void MyNavi::resumeTop()
{
    if (auto* activity = qobject_cast<Activity*>(currentPage()))
        activity->onResume();
}

void MyNavi::showDialog(QWidget* box, DialogOptions options)
{
    if (box == nullptr)
        return;
    auto* scrim = new QWidget(this);
    scrim->setObjectName(QStringLiteral("dialogScrim"));
    scrim->setAutoFillBackground(true);
    QPalette palette = scrim->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 110));
    scrim->setPalette(palette);
    // The field a dialog asked to start in; moving the box into its layer forgets it.
    const QPointer<QWidget> start = box->focusWidget();
    box->setParent(scrim);
    scrim->installEventFilter(this);
    box->installEventFilter(this);
    dialogs_.append({scrim, box, std::move(options)});
    scrim->setGeometry(rect());
    layoutDialog(dialogs_.last());
    scrim->show();
    box->show();
    restack();
    if (start != nullptr && box->isAncestorOf(start))
        start->setFocus(Qt::OtherFocusReason);
    focusTop();
}

void MyNavi::closeDialog(QWidget* box)
{
    for (int i = dialogs_.size() - 1; i >= 0; --i) {
        if (dialogs_[i].box == box) {
            closeDialogAt(i);
            return;
        }
    }
}

QWidget* MyNavi::topDialog() const
{
    return dialogs_.isEmpty() ? nullptr : dialogs_.last().box.data();
}

QList<QWidget*> MyNavi::dialogs() const
{
    QList<QWidget*> result;
    for (const DialogEntry& entry : dialogs_)
        result.append(entry.box);
    return result;
}

void MyNavi::closeDialogAt(int index)
{
    const DialogEntry entry = dialogs_.takeAt(index);
    // The keyboard goes back before the dialog hides: hiding the control that has it would
    // move it on along the window's chain first (to the tab bar, say), away from where it was.
    focusTop();
    if (entry.scrim != nullptr) {
        entry.scrim->removeEventFilter(this);
        entry.scrim->hide();
        entry.scrim->deleteLater();
    }
    if (entry.options.onClosed)
        entry.options.onClosed();
}

void MyNavi::giveBackAfter(QDialog* dialog)
{
    QWidget* parent = dialog->parentWidget();
    const QPointer<QWidget> program = parent != nullptr ? parent->window() : navi() != nullptr ? navi()->window() : nullptr;
    // Qt leaves no window active once the dialog's is hidden: the one it covered takes it back.
    connect(dialog, &QDialog::finished, dialog, [program] {
        if (program != nullptr && program->isVisible())
            program->activateWindow();
    });
}

void MyNavi::addOverlay(QWidget* widget, Layer layer)
{
    if (widget == nullptr)
        return;
    widget->setParent(this);
    if (layer == Layer::Dialog) {
        showDialog(widget);
        return;
    }
    (layer == Layer::Wait ? waitLayer_ : snackLayer_).append(widget);
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this] {
        layoutOverlays();
        focusTop();
    });
    layoutOverlays();
    widget->show();
    restack();
    if (layer == Layer::Wait)
        focusTop();
}

void MyNavi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stack_->setGeometry(rect());
    for (const DialogEntry& entry : dialogs_) {
        if (entry.scrim != nullptr)
            entry.scrim->setGeometry(rect());
        layoutDialog(entry);
    }
    layoutOverlays();
}

bool MyNavi::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = dialogs_.size() - 1; i >= 0; --i) {
        const DialogEntry& entry = dialogs_[i];
        if (watched == entry.box && event->type() == QEvent::LayoutRequest) {
            layoutDialog(entry);
            break;
        }
        if (watched != entry.scrim)
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool outside = entry.box == nullptr || !entry.box->geometry().contains(mouse->position().toPoint());
            if (outside && entry.options.dismissible) {
                closeDialogAt(i);
                return true;
            }
            return outside;  // the page below never gets the tap
        }
        // A key the dialog leaves alone is still no shortcut of the page below: it comes
        // back here as a plain key press.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && entry.options.dismissible) {
            closeDialogAt(i);
            return true;
        }
        break;
    }
    if (event->type() == QEvent::Hide || event->type() == QEvent::Show) {
        for (const QPointer<QWidget>& widget : waitLayer_) {
            if (widget == watched) {
                focusTop();
                break;
            }
        }
    }
    if (event->type() == QEvent::LayoutRequest)
        layoutOverlays();
    return QWidget::eventFilter(watched, event);
}

void MyNavi::layoutDialog(const DialogEntry& entry)
{
    if (entry.scrim == nullptr || entry.box == nullptr)
        return;
    const QRect area = entry.scrim->rect().adjusted(kDialogMargin, kDialogMargin, -kDialogMargin, -kDialogMargin);
    QWidget* box = entry.box;
    if (entry.options.place == DialogPlace::Start) {
        const int width = std::min(box->sizeHint().width(), entry.scrim->width());
        const int x = layoutDirection() == Qt::RightToLeft ? entry.scrim->width() - width : 0;
        box->setGeometry(x, 0, width, entry.scrim->height());
        return;
    }
    const int width = std::clamp(box->sizeHint().width(), std::min(box->minimumWidth(), area.width()), area.width());
    const int height = std::min(heightAt(box, width), area.height());
    const int x = area.x() + (area.width() - width) / 2;
    const int y = entry.options.place == DialogPlace::Bottom ? entry.scrim->height() - height
                                                             : area.y() + (area.height() - height) / 2;
    box->setGeometry(x, y, width, height);
}

void MyNavi::keepSnacksAbove(QWidget* bar)
{
    bar->setProperty(kSnackAbove, true);
}

int MyNavi::snackBottom() const
{
    int bottom = height();
    QWidget* page = currentPage();
    if (page == nullptr)
        return bottom;
    for (QWidget* bar : page->findChildren<QWidget*>()) {
        if (bar->property(kSnackAbove).toBool() && bar->isVisible())
            bottom = std::min(bottom, bar->mapTo(this, QPoint(0, 0)).y());
    }
    return bottom;
}

void MyNavi::layoutOverlays()
{
    waitLayer_.removeAll(nullptr);
    snackLayer_.removeAll(nullptr);
    for (const QPointer<QWidget>& widget : waitLayer_)
        widget->setGeometry(rect());
    if (snackLayer_.isEmpty())
        return;
    const int bottom = snackBottom();
    for (const QPointer<QWidget>& widget : snackLayer_) {
        const int width = std::max(0, std::min(widget->sizeHint().width(), this->width() - 2 * kSnackMargin));
        const int height = heightAt(widget, width);
        widget->setGeometry((this->width() - width) / 2, bottom - height - kSnackMargin, width, height);
    }
}

void MyNavi::restack()
{
    stack_->lower();
    for (const DialogEntry& entry : dialogs_) {
        if (entry.scrim != nullptr)
            entry.scrim->raise();
    }
    for (const QPointer<QWidget>& widget : waitLayer_) {
        if (widget != nullptr)
            widget->raise();
    }
    for (const QPointer<QWidget>& widget : snackLayer_) {
        if (widget != nullptr)
            widget->raise();
    }
}

void MyNavi::focusTop()
{
    for (const QPointer<QWidget>& widget : waitLayer_) {
        if (widget != nullptr && widget->isVisibleTo(this)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QWidget* target = topDialog();
    if (target == nullptr)
        target = currentPage();
    if (target == nullptr)
        return;
    QWidget* inner = target->focusWidget();
    if (target == currentPage() && pages_.last().focus != nullptr)
        inner = std::exchange(pages_.last().focus, nullptr);
    (inner != nullptr && target->isAncestorOf(inner) ? inner : target)->setFocus(Qt::OtherFocusReason);
}

bool MyNavi::focusNextPrevChild(bool next)
{
    QWidget* box = topDialog();
    if (box == nullptr)
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget*> stops = tabStops(box);
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool MyNavi::inOverlay(const QWidget* widget) const
{
    for (const QList<QPointer<QWidget>>* layer : {&waitLayer_, &snackLayer_}) {
        for (const QPointer<QWidget>& overlay : *layer) {
            if (overlay != nullptr && (overlay == widget || overlay->isAncestorOf(widget)))
                return true;
        }
    }
    return false;
}

void MyNavi::keepFocusInDialog(QWidget* now)
{
    // Whatever moved it (a click that slipped through, a page's own setFocus), the focus
    // does not stay on a page while a dialog covers it.
    if (now == nullptr || dialogs_.isEmpty() || !isAncestorOf(now) || inOverlay(now))
        return;
    const QWidget* scrim = dialogs_.last().scrim;
    if (scrim != nullptr && !scrim->isAncestorOf(now))
        focusTop();
}
