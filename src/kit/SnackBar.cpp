/*
 * Shows one short message over the window and removes it again. showMessage() queues the work on
 * the event loop, where the old bar is retired and a new one is stored in shown(). The close
 * button and the timer both end in deleteLater(), after which the QPointer in shown() turns null
 * by itself, so current() never returns a deleted bar.
 */
#include "kit/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

namespace {

constexpr int kWidth = 500;

QPointer<SnackBar>& shown()
{
    static QPointer<SnackBar> bar;
    return bar;
}

} // namespace

SnackBar::SnackBar(const QString& text, const QIcon& icon, QWidget* parent)
    : QFrame(parent)
    , text_(new MyText(text, MyTextOptions{.bold = true, .color = MyColors::text_always_white()}))
{
    setObjectName(QStringLiteral("snackBar"));
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(QStringLiteral("#snackBar { background: %1; border-radius: 6px; }").arg(MyColors::color_primary().name()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    if (!icon.isNull()) {
        auto* glyph = new QLabel;
        glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_always_white(), 20));
        row->addWidget(glyph, 0, Qt::AlignVCenter);
    }
    row->addWidget(text_, 1);
    auto* close = new QToolButton;
    close->setIcon(QIcon(TintedIcon::pixmap(MyIcons::close(), MyColors::text_always_white(), 16)));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &QObject::deleteLater);
    row->addWidget(close, 0, Qt::AlignVCenter);

    // Bound to the bar, so closing it earlier cancels the timer.
    QTimer::singleShot(kDisplayMs, this, &QObject::deleteLater);
}

void SnackBar::showMessage(const QString& text, const QIcon& icon)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return;
    // With navi as the context, the queued call is dropped if the window is destroyed first.
    QTimer::singleShot(0, navi, [navi, text, icon] {
        if (shown() != nullptr) {
            // Hidden at once because deletion waits for the event loop, and both bars would show
            // until then.
            shown()->hide();
            shown()->deleteLater();
        }
        auto* bar = new SnackBar(text, icon, navi);
        shown() = bar;
        navi->addOverlay(bar, MyNavi::Layer::Snack);
    });
}

SnackBar* SnackBar::current()
{
    return shown();
}

QString SnackBar::text() const
{
    return text_->text();
}

QSize SnackBar::sizeHint() const
{
    // The width is fixed; only the height follows the content.
    return {kWidth, QFrame::sizeHint().height()};
}
