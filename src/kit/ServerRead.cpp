/*
 * Runs a page's requests and keeps the flags from which stateView() picks a view. read() numbers
 * its round, checks the connection and goes on to send(); post() enters send() directly with round
 * 0. A failed read may set offline_ or failed_ and redraw the page. Only setLoaded() changes
 * loaded_, so the page must call it to leave the loading view.
 */
#include "kit/ServerRead.h"

#include "core/Common.h"
#include "kit/Activity.h"
#include "kit/MyIcons.h"

ServerRead::ServerRead(Activity* page, const QString& offlineTitle, const ServerReadOptions& options)
    : page_(page)
    , offlineTitle_(offlineTitle)
    , options_(options)
{
}

void ServerRead::read(Exchange exchange, std::function<void(const QByteArray& body)> onReply)
{
    // Counting starts at 1, which leaves 0 for posts. If a second read begins, reads_ is 2 and
    // whatever arrives for round 1 is dropped.
    const quint64 round = ++reads_;
    Common::isConnectingToInternet(page_, [this, round, exchange = std::move(exchange), onReply = std::move(onReply)](bool online) {
        if (round != reads_)
            return;
        if (!online) {
            offline_ = true;
            page_->draw();
            return;
        }
        send(exchange, onReply, round);
    });
}

void ServerRead::post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply)
{
    send(exchange, std::move(onReply), 0);
}

void ServerRead::send(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply, quint64 round)
{
    exchange(page_, [this, round, onReply = std::move(onReply)](const HttpReply& reply) {
        const bool isRead = round != 0;
        if (isRead && round != reads_)
            return;
        // Tested before the general status check, so a read without a reply shows as offline and
        // not as a server error.
        if (isRead && reply.statusCode == HttpReply::failed) {
            offline_ = true;
            page_->draw();
            return;
        }
        if (reply.statusCode != 200) {
            if (isRead)
                fail(reply);
            else
                Common::handel_connection_error(reply);
            return;
        }
        onReply(reply.body);
    });
}

void ServerRead::unreadable()
{
    fail({.statusCode = 200});
}

void ServerRead::fail(const HttpReply& reply)
{
    Common::handel_connection_error(reply);
    // A page already loaded keeps its drawing and gets only the message.
    if (!options_.tryAgainOnError || loaded_)
        return;
    failed_ = true;
    page_->draw();
}

QWidget* ServerRead::stateView()
{
    if (offline_) {
        return Common::tryAgain(QStringLiteral("اتصال به اینترنت یافت نشد."),
                                [this] {
                                    // Nothing else clears offline_, so without this stateView()
                                    // would return the same view after the refresh.
                                    offline_ = false;
                                    page_->refresh();
                                },
                                {.icon = MyIcons::signalOff(), .page_title = offlineTitle_});
    }
    if (failed_) {
        return Common::tryAgain(QStringLiteral("خطا در دریافت اطلاعات"),
                                [this] {
                                    failed_ = false;
                                    page_->refresh();
                                },
                                {.page_title = offlineTitle_});
    }
    if (!loaded_)
        return Common::loading_screen(QStringLiteral("درحال دریافت اطلاعات"));
    return nullptr;
}
