/*
 * Draws the wait box in the middle of its parent and swallows mouse and key input while it is up.
 * event() stops the input that reaches the layer, and eventFilter() watches the box for a
 * cancelling press and the parent for a new size. Each change of text or size goes through
 * placeBox(). A cancel only emits cancelled(); taking the layer down is left to whoever listens.
 */
#include "kit/WaitOverlay.h"

#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "kit/MyText.h"
#include "kit/ProgressCircle.h"
#include "kit/MyColors.h"

namespace {

constexpr int kBoxLimit = 400;
constexpr int kCircleSide = 36;

} // namespace

WaitOverlay::WaitOverlay(bool cancellable, bool showCircleProgress, const QString& text, QWidget* parent)
    : QWidget(parent)
    , cancellable_(cancellable)
    , box_(new QFrame(this))
    , text_(new MyText(text, MyTextOptions{.align = Qt::AlignCenter, .color = MyColors::text_always_white()}))
{
    setObjectName(QStringLiteral("waitOverlay"));
    setLayoutDirection(Qt::RightToLeft);
    // Lets the layer hold the focus, so that key events come here and not to the widgets below.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);

    box_->setObjectName(QStringLiteral("waitBox"));
    box_->setStyleSheet(QStringLiteral("#waitBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(MyColors::color_primary_dark().name(), MyColors::color_attention().name()));
    box_->setMaximumSize(kBoxLimit, kBoxLimit);
    box_->installEventFilter(this);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addSpacing(16);
    if (showCircleProgress) {
        circle_ = new ProgressCircle(kCircleSide, box_);
        column->addWidget(circle_, 0, Qt::AlignHCenter);
    }
    column->addSpacing(16);
    text_->setAlignment(Qt::AlignCenter);
    column->addWidget(text_);
    // The layer is in no layout of its parent, so it has to watch the parent's resizes to keep
    // covering it.
    if (parent != nullptr)
        parent->installEventFilter(this);
    placeBox();
}

void WaitOverlay::setMessage(const QString& text)
{
    text_->setText(text);
    // A longer or shorter text changes the box's size hint, so the box is measured and centred
    // again.
    placeBox();
}

QString WaitOverlay::message() const
{
    return text_->text();
}

bool WaitOverlay::event(QEvent* event)
{
    switch (event->type()) {
    // The layer is modal: nothing under it gets a tap or a key while it is up, not even
    // as a shortcut of the window.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        // An ignored event would travel on to the parent widget; accepting it ends it here.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

bool WaitOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Only a press on the box cancels. A press beside it goes to event() and is swallowed, as is
    // one on the box of a layer that is not cancellable.
    if (watched == box_ && event->type() == QEvent::MouseButtonPress && cancellable_) {
        Q_EMIT cancelled();
        return true;
    }
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void WaitOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBox();
}

void WaitOverlay::placeBox()
{
    // Leaves 16 pixels free on each side: in a window 300 wide the box gets at most 300 - 32 =
    // 268. The lower bound of 0 covers a window narrower than the margins.
    const int width = std::min({kBoxLimit, box_->sizeHint().width(), std::max(0, this->width() - 32)});
    // Wrapped text grows taller as the box gets narrower, so the width is settled first and the
    // height asked for it.
    const int wanted = box_->hasHeightForWidth() ? box_->heightForWidth(width) : box_->sizeHint().height();
    const int height = std::min({kBoxLimit, wanted, std::max(0, this->height() - 32)});
    box_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}
