/*
 * Builds a fixed page of three buttons, the last of which opens a list of ways to write to
 * support. Choosing a way closes the list and asks the server for the value stored under that
 * way's key; linkOf() turns the value into a URL by the same key, and a last dialog offers to open
 * it. A key in showContacts() must therefore suit both the server request and the cases in
 * linkOf().
 */
#include "app/ActivityContactUs.h"

#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "kit/BareColumn.h"
#include "kit/LinkOpener.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "net/MakerLinks.h"
#include "net/ServerActions.h"

namespace {

const QString kContact = QStringLiteral("تماس با پشتیبان");

MyBtn* pageButton(const QString& caption, const QIcon& icon, std::function<void()> action)
{
    return new MyBtn(std::move(action), caption, {.icon = icon, .type = 3});
}

} // namespace

ActivityContactUs::ActivityContactUs(QWidget* parent)
    : Activity(parent)
{
    MyColors::setBackground(this, MyColors::bg_light());
    refresh();
}

QWidget* ActivityContactUs::frame()
{
    auto* note = new MyText(Test::bold(QStringLiteral("لطفا پیش از ارسال پیام، ابتدا سوالات متداول و فیلمهای آموزشی را مشاهده نمایید.")),
                            {.align = Qt::AlignCenter});
    // Unwrapped, the whole sentence on one line would set the least width of the page.
    note->setWordWrap(true);
    note->setContentsMargins(30, 30, 30, 30);

    auto* page = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(page);
    layout->addWidget(new MyAppBar({.desc = S::contact_suport(), .type = 1}));
    layout->addWidget(note);
    // The factory is looked up at the tap, so a page registered after this one was built is still
    // found; with none registered the tap does nothing.
    layout->addWidget(pageButton(QStringLiteral("سوالات متداول"), MyIcons::forum(Qt::black),
                                 [] { if (const auto& page = MyNavi::knownPages().faq) Common::openActivity(page()); }),
                      0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(pageButton(QStringLiteral("فیلمهای آموزشی"), MyIcons::video(Qt::black),
                                 [] { if (const auto& page = MyNavi::knownPages().helpVideo) Common::openActivity(page()); }),
                      0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(pageButton(kContact, MyIcons::headset(Qt::black), [this] { showContacts(); }), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

void ActivityContactUs::showContacts()
{
    // Title, server key and icon of each way, in the order the list shows them. linkOf() has a
    // case for the first three keys; the last two fall through to its plain URL.
    const std::tuple<QString, QString, QIcon> ways[] = {
        {QStringLiteral("دایرکت واتس اپ"), QStringLiteral("whatsapp_number"), MyIcons::chat(Qt::black)},
        {QStringLiteral("دایرکت تلگرام"), QStringLiteral("telegram_id"), MyIcons::send(Qt::black)},
        {QStringLiteral("کانال تلگرام"), QStringLiteral("telegram_channel"), MyIcons::send(Qt::black)},
        {QStringLiteral("اینستاگرام"), QStringLiteral("instagram"), MyIcons::photo_square(Qt::black)},
        {QStringLiteral("وبسایت"), QStringLiteral("website"), MyIcons::web(Qt::black)},
    };
    QList<BottomSheetStruct> rows;
    for (const auto& [title, key, icon] : ways) {
        // key = key puts a copy into the closure; a reference into `ways` would dangle once this
        // method returns, which is before the tap.
        rows.append({.title = title, .icon = icon, .onTap = guarded([this, key = key] {
                         // The list has to go before ask() runs: a pop made later could take away
                         // whatever had been opened above it.
                         if (MyNavi* navi = MyNavi::navi())
                             navi->pop();
                         ask(key);
                     })});
    }
    MyPopup::listAlert(rows, {.desc = QStringLiteral("فقط در یک پیامرسان، پیام خود را ارسال کنید.") + u'\n'
                                      + QStringLiteral("پیام را بصورت مختصر و متنی ارسال نمایید."),
                              .title = kContact,
                              .title_icon = MyIcons::headset(Qt::black)});
}

// For the messaging keys MakerLinks builds the link from the bare value; for other keys the value
// must already be a complete address. StrictMode gives an invalid URL for a malformed value, such
// as one with a space inside, where the tolerant mode would repair it.
QUrl ActivityContactUs::linkOf(const QString& key, const QString& value)
{
    const QString trimmed = value.trimmed();
    if (key == u"whatsapp_number")
        return MakerLinks::whatsappChat(trimmed);
    if (key == u"telegram_id" || key == u"telegram_channel")
        return MakerLinks::telegramLink(trimmed);
    return QUrl(trimmed, QUrl::StrictMode);
}

void ActivityContactUs::ask(const QString& key)
{
    // The callback holds the key by value and no pointer to the page, which works because linkOf()
    // is static.
    ServerActions::getContactUs(key, this, [key](const HttpReply& reply) {
        if (reply.statusCode != 200) {
            Common::handel_connection_error(reply);
            return;
        }
        const QUrl link = linkOf(key, reply.text());
        MyPopup::dialogAlert(QStringLiteral("مشاهده لینک"),
                             {.desc = QStringLiteral("برای باز شدن لینک گزینه زیر را انتخاب کنید."),
                              .title_icon = MyIcons::link(Qt::black),
                              .yes = QStringLiteral("مشاهده لینک"),
                              .yes_work = [link] { LinkOpener::open(link); }});
    });
}
