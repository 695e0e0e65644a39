#include "pages/account/ActivitySessions.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "net/AccountRequests.h"
#include "pages/account/AccountUi.h"
#include "pages/account/PageViews.h"

namespace {

constexpr int kBadgeRadius = 22;

} // namespace

ActivitySessions::ActivitySessions(QWidget* parent)
    : Activity(parent)
    , views_(new PageViews(this))
{
    AccountUi::ground(this);
    draw();
}

void ActivitySessions::draw()
{
    if (!loaded_) {
        views_->display(Common::loading_screen(S::reciving_data()));
        getData();
        return;
    }
    views_->display(list());
}

QWidget* ActivitySessions::list()
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    for (const Session& session : rows_)
        column->addWidget(row(session));
    column->addStretch(1);
    return AccountUi::frame(new MyAppBar({.desc = QStringLiteral("مدیریت نشستهای فعال"), .type = 1}), body);
}

QWidget* ActivitySessions::row(const Session& session)
{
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
    layout->addLayout(texts, 1);

    if (!own) {
        const QString token = session.token;
        auto* close = new MyIconButtonSmall(
            [guard = QPointer<ActivitySessions>(this), token] {
                if (guard != nullptr)
                    guard->removeSeasonPopup(token);
            },
            MyIcons::close(MyColors::red()));
        close->setObjectName(QStringLiteral("removeSession"));
        close->setToolTip(QStringLiteral("حذف نشست"));
        layout->addWidget(close);
    }
    return card;
}

void ActivitySessions::getData()
{
    rows_.clear();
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
    for (const QVariant& entry : QJsonDocument::fromJson(reply.body).array().toVariantList()) {
        const QVariantMap json = entry.toMap();
        const Session session{.token = Test::tString(json, QStringLiteral("token")),
                              .device_model = Test::tString(json, QStringLiteral("device_model")),
                              .ip = Test::tString(json, QStringLiteral("ip")),
                              .last_seen = Test::tString(json, QStringLiteral("last_seen"))};
        // This device's session first, the others in the server's order.
        if (session.token == own)
            rows_.prepend(session);
        else
            rows_.append(session);
    }
    loaded_ = true;
    draw();
}

void ActivitySessions::removeSeasonPopup(const QString& token)
{
    const QPointer<ActivitySessions> guard(this);
    MyPopup::dialogAlert(QStringLiteral("حذف نشست فعال"),
                         {.desc = QStringLiteral("آیا برای حذف نشست مطمئن هستید؟"),
                          .no = QStringLiteral("خیر"),
                          .no_work = [] {},
                          .title_icon = MyIcons::devices(),
                          .yes = S::yes(),
                          .yes_work = [guard, token] {
                              if (guard == nullptr)
                                  return;
                              AccountRequests::removeSession(token, guard, [guard](const HttpReply& reply) {
                                  if (reply.statusCode == HttpReply::failed)
                                      return;
                                  if (reply.statusCode != 200) {
                                      AccountUi::closeWith(guard, reply);
                                      return;
                                  }
                                  guard->loaded_ = false;
                                  guard->draw();
                              });
                          }});
}
