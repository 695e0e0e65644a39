/*
 * Gets a catalogue's online link from the server and offers it to the user. request() sends the
 * call, its callback hands the reply to answer(), and answer() either shows a message or passes a
 * checked web address to showLink(). No state is kept between them: the link travels as a
 * parameter and is copied into each button's handler.
 */
#include "pages/order/CatalogLink.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "kit/LinkOpener.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/QrCode.h"
#include "kit/Share.h"
#include "net/CustomHttpClient.h"
#include "net/ServerActions.h"

namespace {

constexpr int kQrSide = 120;
constexpr int kQrRadius = 10;
const QString kTitle = QStringLiteral("لینک کاتالوگ");

} // namespace

void CatalogLink::request(QWidget* context, qint64 catalogId)
{
    // The user cannot cancel this overlay, so the callback below has to take it down.
    Common::wait(context, QString(), {.canselable = false});
    ServerActions::add_catalog_online(catalogId, context, [](const HttpReply& reply) {
        // Done for every reply, good or bad, and before answer() puts up a popup of its own.
        Common::dismissWait();
        answer(reply);
    });
}

void CatalogLink::answer(const HttpReply& reply)
{
    // The order of the checks matters: the connection, then the status, then the body. The text of
    // an error status is thus never taken for a link.
    if (reply.statusCode == HttpReply::failed) {
        MyPopup::noIntenet();
        return;
    }
    if (reply.statusCode != 200) {
        Common::handel_connection_error(reply);
        return;
    }
    // A bare link is no JSON: it parses to an empty object, result stays empty, and the reply
    // passes on to the link test below.
    const QJsonObject json = QJsonDocument::fromJson(reply.body).object();
    const QString result = json.value(QStringLiteral("result")).toString();
    if (result == u"not_found") {
        MyPopup::message(S::attention(), {.desc = json.value(QStringLiteral("message")).toString()});
        return;
    }
    // Only a web address is offered as a link; "error" and any other body (an error page)
    // ask the user to try later.
    const QString link = reply.text().trimmed();
    // Strict mode makes malformed text an invalid URL, where the default mode would try to mend
    // it.
    if (result == u"error" || !LinkOpener::isSafe(QUrl(link, QUrl::StrictMode))) {
        MyPopup::message(S::attention(), {.desc = S::error_try_again_later()});
        return;
    }
    showLink(link);
}

void CatalogLink::showLink(const QString& link)
{
    // The dialog's own two buttons are taken by open and copy, so sharing comes in as an extra
    // one.
    auto* share = new MyBtn([link] { Share::text(kTitle, link); }, QStringLiteral("اشتراک گذاری"),
                            {.icon = MyIcons::share(Qt::black), .key = QStringLiteral("shareLink"), .type = 4});
    // No blank before the line break: the text control would push the line out of its box by it.
    MyPopup::dialogAlert(kTitle, {.desc = QStringLiteral("لینک :") + u'\n' + Test::small(link),
                                  .extraBtns = share,
                                  .extraWidget = QrCode::card(link, kQrSide, kQrRadius, QStringLiteral("catalogQr")),
                                  .no = QStringLiteral("کپی لینک"),
                                  .no_work = [link] { Common::copyToClipboard(link); },
                                  .title_icon = MyIcons::link(Qt::black),
                                  .yes = QStringLiteral("مشاهده"),
                                  .yes_work = [link] { LinkOpener::open(QUrl(link)); }});
}
