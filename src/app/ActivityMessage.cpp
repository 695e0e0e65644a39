/*
 * Fills a list page with the messages read from the server and keeps their read marks and the
 * unread count in the device preferences. A load goes through the balance recomputation to
 * readData(), whose reply fills arrayAll_, marks the listed ids as read, resizes the model and
 * redraws; frame() then gives the list in place of the state view, and card() builds a row from
 * arrayAll_. checkNewMessage() needs no page: it counts the ids without a mark. The two sides
 * share the preferences, under keys that begin with the user name.
 */
#include "app/ActivityMessage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/JsonList.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/FlaggedBalances.h"
#include "kit/LinkedText.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "kit/list/MemoryListModel.h"
#include "net/ServerActions.h"

namespace {

const QString kTitle = QStringLiteral("پیامها");
const QString kNewMessage = QStringLiteral("_have_new_message");
const QString kIsRead = QStringLiteral("_is_message_read");

// Keys of the user name read once, at the start of an exchange: a reply that comes after a
// switch of account still counts for the account that asked.
QString readKey(const QString& userName, const QString& id)
{
    return userName + kIsRead + id;
}

} // namespace

ActivityMessage::ActivityMessage(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return card(index); }, {.bar = {.desc = kTitle, .type = 1}},
               parent)
    , server_(this, kTitle)
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    // Called here and not from a base constructor, where the overrides of this class would not be
    // reached yet and server_ and model_ would not exist.
    refresh();
}

void ActivityMessage::checkNewMessage()
{
    const QString userName = Login::getLoginUserName();
    // A dashboard's start-up work may come after its account was logged out.
    if (userName.isEmpty())
        return;
    ServerActions::checkMessages(nullptr, [userName](const HttpReply& reply) {
        // The account that asked was logged out or left meanwhile: the answer, the session's
        // end included, is no longer the device's to show or count.
        if (Login::getLoginUserName() != userName)
            return;
        if (reply.statusCode != 200) {
            Common::handel_connection_error(reply);
            return;
        }
        PrefStore& prefs = MyPreferences::getPrefrences();
        prefs.setInt(userName + kNewMessage, 0);
        // Unread means no true mark under this account: with ids 7, 8 and 9 in the reply and only
        // 7 marked, 2 is stored. An id never listed on this device has no entry and counts as
        // unread.
        qint64 unread = 0;
        for (const QJsonObject& item : JsonList::read(reply.body)) {
            const QString id = item.value(QStringLiteral("id")).toVariant().toString();
            if (!prefs.getBool(readKey(userName, id)).value_or(false))
                ++unread;
        }
        prefs.setInt(userName + kNewMessage, unread);
    });
}

void ActivityMessage::load()
{
    // readData() is handed over as a continuation and not called here, so the request waits until
    // recompute() runs it.
    FlaggedBalances::recompute(this, recomputed_, [this] { readData(); });
}

void ActivityMessage::readData()
{
    const QString userName = Login::getLoginUserName();
    server_.read(&ServerActions::readMessages, [this, userName](const QByteArray& body) {
        PrefStore& prefs = MyPreferences::getPrefrences();
        prefs.setInt(userName + kNewMessage, 0);
        arrayAll_.clear();
        for (const QJsonObject& item : JsonList::read(body)) {
            // toVariant() accepts the id as a JSON number or as a string: 42 and "42" both end as
            // the text 42.
            const QString id = item.value(QStringLiteral("id")).toVariant().toString();
            const Message message{.id = Test::tInt(id),
                                  .title = item.value(QStringLiteral("title")).toVariant().toString(),
                                  .message = item.value(QStringLiteral("message")).toVariant().toString(),
                                  .dateTime = item.value(QStringLiteral("date_time")).toVariant().toString()};
            arrayAll_.append(message);
            prefs.setBool(readKey(userName, QString::number(message.id)), true);
        }
        // Set before draw(), because frame() asks server_ for a state view first and gives the
        // list only when there is none. The model gets its new size before the drawing too.
        server_.setLoaded(true);
        model_->reset(int(arrayAll_.size()));
        draw();
    });
}

QWidget* ActivityMessage::frame()
{
    if (QWidget* state = server_.stateView())
        return state;
    return ListPage::frame();
}

QWidget* ActivityMessage::card(int index) const
{
    // value() gives an empty message for an index past the end, where at() would assert.
    const Message message = arrayAll_.value(index);
    // The cards stand apart on the page's ground.
    auto* row = new QWidget;
    auto* around = new QVBoxLayout(row);
    around->setContentsMargins(8, 4, 8, 4);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("messageCard"));
    MyColors::setBackground(card, MyColors::bg_white());
    around->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    column->addWidget(new MyText(Test::bold(message.title)));
    QLabel* text = LinkedText::label(message.message, 14);
    text->setObjectName(QStringLiteral("messageText"));
    column->addWidget(text);
    column->addWidget(new MyText(MyDate::convertToShamsi(message.dateTime), {.align = Qt::AlignLeft | Qt::AlignAbsolute, .size = 10}));
    return row;
}
