/*
 * Reads a page's content from the server and supplies the view shown until it is in. read() checks
 * the connection first and then goes through post(); a missing connection sets offline_, which
 * stateView() turns into a try-again view even for a loaded page.
 */
#include "app/ServerRead.h"

#include "core/Common.h"
#include "kit/Activity.h"
#include "kit/MyIcons.h"

ServerRead::ServerRead(Activity* page, const QString& offlineTitle)
    : page_(page)
    , offlineTitle_(offlineTitle)
{
}

void ServerRead::read(Exchange exchange, std::function<void(const QByteArray& body)> onReply)
{
    Common::isConnectingToInternet(page_, [this, exchange = std::move(exchange), onReply = std::move(onReply)](bool online) {
        if (!online) {
            offline_ = true;
            page_->draw();
            return;
        }
        post(exchange, onReply);
    });
}

void ServerRead::post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply)
{
    exchange(page_, [onReply = std::move(onReply)](const HttpReply& reply) {
        // Any status but 200 goes to the shared error handling; onReply is not run, so the page
        // never sees an error body as content.
        if (reply.statusCode != 200) {
            Common::handel_connection_error(reply);
            return;
        }
        onReply(reply.body);
    });
}

QWidget* ServerRead::stateView()
{
    if (offline_) {
        return Common::tryAgain(QStringLiteral("اتصال به اینترنت یافت نشد."),
                                [this] {
                                    // Cleared before the refresh, or the next drawing would show
                                    // the try-again view once more.
                                    offline_ = false;
                                    page_->refresh();
                                },
                                {.icon = MyIcons::signalOff(), .page_title = offlineTitle_});
    }
    if (!loaded_)
        return Common::loading_screen(QStringLiteral("درحال دریافت اطلاعات"));
    return nullptr;
}
