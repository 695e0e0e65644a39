/*
 * Shows one picture on a page of its own, read from disk when the path is local and fetched over
 * HTTP when it is a link. The constructor's refresh() leads to load(), which fills the zoomable
 * view, and to frame(), which lays out the buttons around that view. The view is kept across
 * drawings, so a picture that arrives after the page is drawn still lands in the widget on screen.
 */
#include "kit/ActivityViewImageFullScreen.h"

#include <QHBoxLayout>
#include <QNetworkReply>
#include <QPixmapCache>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/Share.h"
#include "kit/ZoomImageView.h"

namespace {

QToolButton* barButton(const QIcon& icon, const QString& hint, const QString& key)
{
    auto* button = new QToolButton;
    button->setObjectName(key);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(48, 48);
    return button;
}

} // namespace

ActivityViewImageFullScreen::ActivityViewImageFullScreen(const QString& path, QWidget* parent)
    : Activity(parent)
    , path_(path)
    , view_(keep(new ZoomImageView))
{
    MyColors::setBackground(this, MyColors::bg_light());
    refresh();
}

bool ActivityViewImageFullScreen::remote() const
{
    // The prefix covers https links too. Both load() and frame() branch on this test, so the share
    // button and the way of loading agree.
    return path_.startsWith(u"http");
}

void ActivityViewImageFullScreen::load()
{
    if (!remote()) {
        // The newest file, not what the cache kept of an older one.
        QPixmapCache::remove(path_);
        view_->setImage(QImage(path_));
        return;
    }
    QNetworkReply* reply = network_.get(QNetworkRequest(QUrl(path_)));
    // With the page as context, the reply is ignored once the page is gone. A failed request
    // leaves the view as it was.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            view_->setImage(QImage::fromData(reply->readAll()));
    });
}

QWidget* ActivityViewImageFullScreen::frame()
{
    // The buttons are made anew for each drawing, so close_ and share_ must be set again here.
    close_ = barButton(MyIcons::close(MyColors::text_black()), QStringLiteral("بستن"), QStringLiteral("fullScreenClose"));
    connect(close_, &QToolButton::clicked, this, [this] { MyAppBar::closePageOf(this); });
    auto* bar = new QWidget;
    bar->setFixedWidth(120);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(8, 4, 8, 4);
    buttons->addWidget(close_);
    // A picture from the network is not a file to share.
    share_ = nullptr;
    if (!remote()) {
        share_ = barButton(MyIcons::share(MyColors::text_black()), QStringLiteral("اشتراک گذاری"),
                           QStringLiteral("fullScreenShare"));
        connect(share_, &QToolButton::clicked, this, [this] { Share::file(path_); });
        buttons->addWidget(share_);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(bar);
    top->addStretch(1);

    auto* drawing = new QWidget;
    auto* column = new QVBoxLayout(drawing);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(view_, 0, Qt::AlignCenter);
    column->addStretch(1);
    return drawing;
}

void ActivityViewImageFullScreen::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    const int side = qRound(Common::getScreenWidth(this) * 0.8);
    // The view is at most square, and the height left after 60 px caps it: a screen width of 1000
    // and a page height of 500 give 800 × 440. The inner qMax keeps the height at 1 or more on a
    // very short page.
    view_->setFixedSize(side, qMin(side, qMax(1, height() - 60)));
}
