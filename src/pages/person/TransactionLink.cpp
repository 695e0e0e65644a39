#include "pages/person/TransactionLink.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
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
constexpr int kQrMargin = 12;
const QString kTitle = QStringLiteral("لینک آنلاین معاملات");

// The code on a white square with rounded corners.
QWidget* qrView(const QString& link)
{
    const QImage code = QrCode::image(link, kQrSide);
    const int side = code.width() + 2 * kQrMargin;
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, side, side), 12, 12);
    painter.fillPath(rounded, Qt::white);
    painter.drawImage(kQrMargin, kQrMargin, code);
    painter.end();

    auto* view = new QWidget;
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(0, 8, 0, 8);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("transactionQr"));
    label->setPixmap(square);
    row->addWidget(label, 0, Qt::AlignHCenter);
    return view;
}

} // namespace

void TransactionLink::request(QWidget* context, qint64 personId)
{
    Common::wait(context, QString(), {.canselable = false});
    ServerActions::get_transaction_link(personId, context, [](const HttpReply& reply) {
        Common::dismissWait();
        answer(reply);
    });
}

void TransactionLink::answer(const HttpReply& reply)
{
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
    auto* share = new MyBtn([link] { Share::text(kTitle, link); }, QStringLiteral("اشتراک گذاری"),
                            {.icon = MyIcons::share(Qt::black), .type = 4});
    // No blank before the line break: the text control would push the line out of its box by it.
    MyPopup::dialogAlert(kTitle, {.desc = QStringLiteral("لینک :") + u'\n' + Test::small(link),
                                  .extraBtns = share,
                                  .extraWidget = qrView(link),
                                  .no = QStringLiteral("کپی"),
                                  .no_work = [link] { Common::copyToClipboard(link); },
                                  .title_icon = MyIcons::link(Qt::black),
                                  .yes = QStringLiteral("مشاهده"),
                                  .yes_work = [link] { QDesktopServices::openUrl(QUrl(link)); }});
}
