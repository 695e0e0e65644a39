/*
 * Asks the server for an invoice's online address and presents it with a QR code. getInvoiceLink()
 * posts the request, its reply callback clears the wait overlay and the menu sheet, and linkOf()
 * decides whether the body is usable before showLink() receives it. A failed request or an
 * unusable body ends without the link dialog.
 */
#include "pages/invoice/InvoiceLink.h"

#include <QPointer>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/LinkOpener.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/QrCode.h"
#include "kit/Share.h"
#include "net/CustomHttpClient.h"

namespace {

constexpr int kQrSide = 120;
constexpr int kQrRadius = 10;

// The dialog's two standard answers are put to other use: the no button copies the link and the
// yes button opens it, while sharing needs the extra button.
void showLink(const QUrl& link)
{
    const QString text = link.toString();
    auto* share = new MyBtn([text] { Share::text(QStringLiteral("لینک فاکتور"), text); }, QStringLiteral("اشتراک گذاری"),
                            {.icon = MyIcons::share(Qt::black), .key = QStringLiteral("shareLink")});
    MyPopup::dialogAlert(QStringLiteral("لینک فاکتور"),
                         {.desc = QStringLiteral("لینک : ") + u'\n' + text,
                          .extraBtns = share,
                          .extraWidget = QrCode::card(text, kQrSide, kQrRadius, QStringLiteral("invoiceQr")),
                          .no = QStringLiteral("کپی"),
                          .no_work = [text] { Common::copyToClipboard(text); },
                          .yes = QStringLiteral("مشاهده"),
                          .yes_work = [link] { LinkOpener::open(link); }});
}

} // namespace

QUrl InvoiceLink::linkOf(const QString& body)
{
    // Trimming lets an address with a trailing newline through; a blank in the middle still fails
    // the check below.
    const QString text = body.trimmed();
    const bool clean = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
    const QUrl link(text, QUrl::StrictMode);
    // QUrl keeps the scheme in lower case, so an address typed in capitals matches too. An empty
    // body has no scheme and ends as an empty URL.
    const bool web = link.scheme() == u"https" || link.scheme() == u"http";
    return clean && link.isValid() && web && !link.host().isEmpty() ? link : QUrl();
}

void InvoiceLink::getInvoiceLink(QWidget* page, qint64 buySellId)
{
    Common::wait(page, QString(), {.canselable = false});
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("add_invoice_online"));
    fields.set(QStringLiteral("buy_sell_id"), QString::number(buySellId));
    fields.set(QStringLiteral("username"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    CustomHttpClient::createCustomClient()->post(PATH, fields, [](const HttpReply& reply) {
        // Done before the status is looked at, so the overlay and the sheet are gone whichever way
        // the reply turns out.
        Common::dismissWait();
        MyBottomSheet::close();
        if (reply.statusCode != 200) {
            Common::handel_connection_error(reply);
            return;
        }
        const QUrl link = linkOf(reply.text());
        // Anything but a web address counts as the server's "error".
        if (link.isEmpty()) {
            MyPopup::message(S::attention(), {.desc = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.")});
            return;
        }
        showLink(link);
    });
}
