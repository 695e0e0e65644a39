/*
 * Shows the interface key with the requests left on it and lets the user replace the key. load()
 * copies an ok reply into the fields, marks the page loaded and redraws; content() builds its
 * widgets from those fields, so a changed field shows only after draw(). changeKey() asks for
 * consent, resetKey() posts the reset, and an ok reply leads back into load(), which fetches the
 * new key. Both replies pass through objectOf() and showMessage().
 */
#include "app/ActivityAPI.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "kit/LinkOpener.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyTextView.h"
#include "net/ServerActions.h"

namespace {

const QString kTitle = QStringLiteral("رابط برنامه نویسی (API)");

// Parses a reply that should be a JSON object. Malformed JSON and a top-level array are both
// reported as a connection error and give an empty object, so the callers' lookups find no "ok"
// and no message.
QJsonObject objectOf(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        // The server answered, but not with what the page reads.
        Common::handel_connection_error(HttpReply{.statusCode = 200, .body = body});
        return {};
    }
    return document.object();
}

} // namespace

ActivityAPI::ActivityAPI(QWidget* parent)
    : ServerPage(kTitle, parent)
{
    // Called from this constructor because virtual calls made during the base constructor would
    // not yet reach the overrides of this class.
    refresh();
}

bool ActivityAPI::denied() const
{
    // Without the right the key is not even asked for.
    return !Access::isAPI();
}

void ActivityAPI::load()
{
    read(&ServerActions::get_api_info, [this](const QByteArray& body) {
        const QJsonObject reply = objectOf(body);
        if (reply.value(QStringLiteral("result")).toVariant().toString() == u"ok") {
            key_ = reply.value(QStringLiteral("key")).toVariant().toString();
            // toVariant().toString() also turns a JSON number into text, where
            // QJsonValue::toString() would give an empty string: 250 and "250" both arrive here as
            // "250".
            requests_ = Test::tInt(reply.value(QStringLiteral("request")).toVariant().toString());
            helpLink_ = reply.value(QStringLiteral("help_link")).toVariant().toString();
        }
        showMessage(reply);
        // Reached for a refused reply too: the fields then keep their values, but the loading
        // state still ends.
        setLoaded(true);
        draw();
    });
}

void ActivityAPI::showMessage(const QJsonObject& reply)
{
    const QString message = reply.value(QStringLiteral("message")).toVariant().toString();
    // A message of a single character counts as none, like an empty or absent one.
    if (message.size() > 1)
        MyPopup::message(S::attention(), {.desc = message});
}

QWidget* ActivityAPI::content()
{
    auto* body = new QWidget;
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(12);
    // The button reads key_ when it is tapped, not when it is built.
    auto* copy = new MyIconButtonSmall([this] { Common::copyToClipboard(key_); }, MyIcons::copy(MyColors::text_black(), 20));
    copy->setObjectName(QStringLiteral("copyKey"));
    copy->setIconSize(QSize(20, 20));
    form->addWidget(new MyTextView(key_, {.label = QStringLiteral("کلید"), .suffix = copy}));
    form->addWidget(new MyTextView(Formater::formater_int(requests_), {.label = QStringLiteral("تعداد درخواست قابل ارسال")}));
    form->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(new MyBtn([this] { changeKey(); }, Test::bold(QStringLiteral("تغییر کلید")),
                                 {.icon = MyIcons::swap(Qt::black), .key = QStringLiteral("changeKey"), .type = 3}));
    if (!helpLink_.isEmpty())
        buttons->addWidget(new MyBtn([this] { LinkOpener::open(QUrl(helpLink_)); }, Test::bold(S::help()),
                                     {.icon = MyIcons::help(Qt::black), .key = QStringLiteral("apiHelp"), .type = 3}));
    buttons->addStretch(1);
    form->addLayout(buttons);
    form->addStretch(1);
    return withBar(new MyAppBar({.desc = kTitle, .type = 1}), body);
}

void ActivityAPI::changeKey()
{
    MyPopup::dialogAlert(QStringLiteral("تغییر کلید"), {.desc = QStringLiteral("آیا برای تغییر کلید مطمئن هستید؟"),
                                                        .no = QStringLiteral("لغو"),
                                                        .no_work = [] {},
                                                        .title_icon = MyIcons::swap(Qt::black),
                                                        .yes = S::yes(),
                                                        .yes_work = guarded([this] { resetKey(); })});
}

void ActivityAPI::resetKey()
{
    // Dropped before the request goes out, so key() is empty while the replacement is under way.
    key_.clear();
    setLoaded(false);
    draw();
    post(&ServerActions::reset_api_key, [this](const QByteArray& body) {
        const QJsonObject reply = objectOf(body);
        if (reply.value(QStringLiteral("result")).toVariant().toString() == u"ok")
            load();
        showMessage(reply);
        setLoaded(true);
        draw();
    });
}
