/*
 * Asks the server for the web link to one person's transactions and offers it in a dialog. Control
 * passes in one direction: request makes the call, answer sorts the reply into link or error, and
 * showLink builds the dialog from a plain string. Nothing is stored between the steps.
 */
#include "pages/person/TransactionLink.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "kit/LinkOpener.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/QrCode.h"
#include "kit/Share.h"
#include "net/ContactLinks.h"
#include "net/CustomHttpClient.h"
#include "net/ServerActions.h"

namespace {

constexpr int kQrSide = 180;
const QString kTitle = QStringLiteral("لینک آنلاین معاملات");

} // namespace

void TransactionLink::request(QWidget* context, qint64 personId)
{
    Common::wait(context, QString(), {.canselable = false});
    // The overlay is dismissed first, whatever the status, so that it is gone before answer raises
    // a dialog or an error.
    ServerActions::get_transaction_link(personId, context, [](const HttpReply& reply) {
        Common::dismissWait();
        answer(reply);
    });
}

void TransactionLink::answer(const HttpReply& reply)
{
    // The status is tested before the body: a 404 goes to the connection error even if its body
    // holds an address.
    if (reply.statusCode != 200) {
        Common::handel_connection_error(reply);
        return;
    }
    // Only a web address is offered as a link; any other body reads as the server's "error".
    const std::optional<QUrl> link = ContactLinks::httpLink(reply.text());
    if (!link) {
        MyPopup::message(S::attention(), {.desc = S::error_try_again_later()});
        return;
    }
    showLink(link->toString());
}

void TransactionLink::showLink(const QString& link)
{
    // Each button's lambda captures its own copy of the link, because it runs after this function
    // has returned and the reference may no longer be valid.
    auto* share = new MyBtn([link] { Share::text(kTitle, link); }, QStringLiteral("اشتراک گذاری"),
                            {.icon = MyIcons::share(Qt::black), .type = 4});
    // No blank before the line break: the text control would push the line out of its box by it.
    MyPopup::dialogAlert(kTitle, {.desc = QStringLiteral("لینک :") + u'\n' + Test::small(link),
                                  .extraBtns = share,
                                  .extraWidget = QrCode::card(link, kQrSide, 12, QStringLiteral("transactionQr")),
                                  .no = QStringLiteral("کپی"),
                                  .no_work = [link] { Common::copyToClipboard(link); },
                                  .title_icon = MyIcons::link(Qt::black),
                                  .yes = QStringLiteral("مشاهده"),
                                  .yes_work = [link] { LinkOpener::open(QUrl(link)); }});
}
