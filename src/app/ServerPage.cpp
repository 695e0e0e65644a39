#include "app/ServerPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"

ServerPage::ServerPage(const QString& offlineTitle, QWidget* parent)
    : Activity(parent)
    , offlineTitle_(offlineTitle)
    , layout_(new QVBoxLayout(this))
{
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_light());
    layout_->setContentsMargins(0, 0, 0, 0);
}

void ServerPage::read(Exchange exchange, std::function<void(const QByteArray& body)> onReply)
{
    Common::isConnectingToInternet(this, [this, exchange = std::move(exchange), onReply = std::move(onReply)](bool online) {
        if (!online) {
            offline_ = true;
            redraw();
            return;
        }
        post(exchange, onReply);
    });
}

void ServerPage::post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply)
{
    exchange(this, [onReply = std::move(onReply)](const HttpReply& reply) {
        if (reply.statusCode != 200) {
            Common::handel_connection_error(reply);
            return;
        }
        onReply(reply.body);
    });
}

QWidget* ServerPage::body()
{
    if (offline_) {
        return Common::tryAgain(QStringLiteral("اتصال به اینترنت یافت نشد."),
                                [this] {
                                    offline_ = false;
                                    redraw();
                                    readData();
                                },
                                {.icon = MyIcons::signalOff(), .page_title = offlineTitle_});
    }
    if (!loaded_)
        return Common::loading_screen(QStringLiteral("درحال دریافت اطلاعات"));
    return content();
}

void ServerPage::redraw()
{
    QWidget* next = body();
    // The old view goes once its own events are done: redraws start from its buttons.
    if (shown_ != nullptr) {
        layout_->removeWidget(shown_);
        shown_->hide();
        shown_->deleteLater();
    }
    shown_ = next;
    layout_->addWidget(next);
    next->show();
}

QWidget* ServerPage::withBar(QWidget* bar, QWidget* body)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(body, 1);
    return page;
}

QWidget* ServerPage::scrolling(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}
