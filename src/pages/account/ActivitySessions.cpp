/*
 * Lists the sessions of the account and ends a chosen one after a question. load() asks the
 * server, onSessions() turns the answer into rows for the list model, and buildRow() draws each
 * row as a card. The flag loaded_ links these steps: while it is false, frame() shows the loading
 * view instead of the list. Ending a session clears the flag and reads everything again, so the
 * rows come from the server's answer and are not edited locally.
 */
#include "pages/account/ActivitySessions.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "net/AccountRequests.h"
#include "pages/account/AccountUi.h"

namespace {

constexpr int kBadgeRadius = 22;

} // namespace

ActivitySessions::ActivitySessions(QWidget* parent)
    : RowsPage({.bar = {.desc = QStringLiteral("مدیریت نشستهای فعال"), .type = 1}}, parent)
{
    refresh();
}

QWidget* ActivitySessions::frame()
{
    return loaded_ ? ListPage::frame() : Common::loading_screen(S::reciving_data());
}

QWidget* ActivitySessions::buildRow(const AccountSession& session)
{
    // The token is what tells this device's session from the others. That row gets a green mark
    // and no close button, so the session in use cannot be ended from here;
    // ActivityViewAccount::logout() does that.
    const bool own = session.token == Login::getToken();
    auto* card = new QWidget;
    MyColors::setBackground(card, MyColors::bg_white());
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    layout->addWidget(MyPopup::titleBadge(MyIcons::devices(), kBadgeRadius));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString title = Test::bold(session.device_model)
        + (own ? Test::green(QStringLiteral(" (همین دستگاه) ")) : QString());
    texts->addWidget(new MyText(title));
    texts->addWidget(new MyText(QStringLiteral("آخرین فعالیت: ") + MyDate::convertToShamsi(session.last_seen),
                                {.color = MyColors::text_gray(), .size = 12}));
    texts->addWidget(new MyText(QStringLiteral("IP: ") + session.ip, {.color = MyColors::text_gray(), .size = 12}));
    // The stretch of 1 gives the texts all spare width, which keeps the close button at the far
    // edge of the card.
    layout->addLayout(texts, 1);

    if (!own) {
        // The token is copied into the callback because session is only a reference, while the
        // press comes long after this method has returned.
        auto* close = new MyIconButtonSmall(guarded([this, token = session.token] { removeSeasonPopup(token); }),
                                            MyIcons::close(MyColors::red()));
        close->setObjectName(QStringLiteral("removeSession"));
        close->setToolTip(QStringLiteral("حذف نشست"));
        layout->addWidget(close);
    }
    // The cards stand apart on the page's ground.
    auto* space = new QWidget;
    // The margins sit on an outer widget because the card's white background would fill its own.
    // With 4 below one card and 4 above the next, neighbours stand 8 apart.
    auto* around = new QVBoxLayout(space);
    around->setContentsMargins(12, 4, 12, 4);
    around->addWidget(card);
    return space;
}

void ActivitySessions::load()
{
    AccountRequests::readSessions(this, [this](const HttpReply& reply) { onSessions(reply); });
}

void ActivitySessions::onSessions(const HttpReply& reply)
{
    // Without any reply the page stays on its loading view.
    if (reply.statusCode == HttpReply::failed)
        return;
    if (reply.statusCode != 200) {
        AccountUi::closeWith(this, reply);
        return;
    }
    const QString own = Login::getToken();
    QList<AccountSession> sessions;
    // A body that is not a JSON array gives an empty array here, and so a list without rows. When
    // the server sends A, own, B, the rows become own, A, B.
    for (const QVariant& entry : QJsonDocument::fromJson(reply.body).array().toVariantList()) {
        const QVariantMap json = entry.toMap();
        const AccountSession session{.token = Test::tString(json, QStringLiteral("token")),
                              .device_model = Test::tString(json, QStringLiteral("device_model")),
                              .ip = Test::tString(json, QStringLiteral("ip")),
                              .last_seen = Test::tString(json, QStringLiteral("last_seen"))};
        // This device's session first, the others in the server's order.
        if (session.token == own)
            sessions.prepend(session);
        else
            sessions.append(session);
    }
    // Set before draw(), since frame() would otherwise build the loading view again.
    loaded_ = true;
    rowsModel()->setRows(std::move(sessions));
    draw();
}

void ActivitySessions::removeSeasonPopup(const QString& token)
{
    MyPopup::dialogAlert(QStringLiteral("حذف نشست فعال"),
                         {.desc = QStringLiteral("آیا برای حذف نشست مطمئن هستید؟"),
                          .no = QStringLiteral("خیر"),
                          .no_work = [] {},
                          .title_icon = MyIcons::devices(),
                          .yes = S::yes(),
                          .yes_work = guarded([this, token] {
                              AccountRequests::removeSession(token, this, [this](const HttpReply& reply) {
                                  // Without a reply the list stays as it was, and the user can try
                                  // again.
                                  if (reply.statusCode == HttpReply::failed)
                                      return;
                                  if (reply.statusCode != 200) {
                                      AccountUi::closeWith(this, reply);
                                      return;
                                  }
                                  // Back to the loading view until the new list arrives, so the
                                  // ended session is not offered a second time.
                                  loaded_ = false;
                                  refresh();
                              });
                          })});
}
