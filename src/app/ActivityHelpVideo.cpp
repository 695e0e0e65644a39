/*
 * Lists the help videos and, for a tapped one, the sites that carry it. load() turns the reply
 * into pairs of description and link, and content() makes a row for each pair. A tap hands the
 * pair to openPopUp(), which splits the joined links, sorts them by site and offers a row for each
 * site found; the row built by place() closes that list and opens the address.
 */
#include "app/ActivityHelpVideo.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/JsonList.h"
#include "core/Common.h"
#include "core/Test.h"
#include "kit/LinkOpener.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "net/ServerActions.h"

namespace {

const QString kTitle = QStringLiteral("راهنما - فیلمهای آموزشی");

QWidget* divider()
{
    auto* line = new QFrame;
    // A plain QFrame draws no line of its own; the height of one pixel and the background colour
    // make it.
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(MyColors::hint().name()));
    return line;
}

// A row of the list closes it first, then opens its place.
BottomSheetStruct place(const QString& title, const QString& link)
{
    return {.title = title, .icon = MyIcons::video(Qt::black), .onTap = [link] {
                if (MyNavi* navi = MyNavi::navi())
                    navi->pop();
                LinkOpener::open(QUrl(link));
            }};
}

} // namespace

ActivityHelpVideo::ActivityHelpVideo(QWidget* parent)
    : ServerPage(kTitle, parent)
{
    refresh();
}

void ActivityHelpVideo::load()
{
    read(&ServerActions::getEducationVideos, [this](const QByteArray& body) {
        // A second load replaces the list; without this its videos would be added to the earlier
        // ones.
        arrayAll_.clear();
        for (const QJsonObject& item : JsonList::read(body)) {
            QString link = item.value(QStringLiteral("link")).toVariant().toString();
            // Line breaks go from any place in the link, raw or percent-encoded: "one%0D%0A#two"
            // becomes "one#two", which openPopUp() can split.
            for (const QString& mark : {QStringLiteral("%0D"), QStringLiteral("%0A"), QStringLiteral("\r"), QStringLiteral("\n")})
                link.remove(mark);
            arrayAll_.append({item.value(QStringLiteral("description")).toVariant().toString(), link});
        }
        setLoaded(true);
        draw();
    });
}

void ActivityHelpVideo::openPopUp(const QString& title, const QString& link)
{
    QString instagram;
    QString youtube;
    QString aparat;
    const QStringList parts = link.contains(u'#') ? link.split(u'#') : QStringList{link};
    // The first name found in a part, tested in this order, decides its site. A part naming none
    // of the three is left out, and of two parts for one site the later stays. The rows below have
    // a fixed order, so "aparat/1#youtube/2" still lists YouTube before Aparat.
    for (const QString& part : parts) {
        if (part.contains(QStringLiteral("instagram")))
            instagram = part;
        else if (part.contains(QStringLiteral("youtube")))
            youtube = part;
        else if (part.contains(QStringLiteral("aparat")))
            aparat = part;
    }
    QList<BottomSheetStruct> rows;
    if (!instagram.isEmpty())
        rows.append(place(QStringLiteral("مشاهده در اینستاگرام"), instagram));
    if (!youtube.isEmpty())
        rows.append(place(QStringLiteral("نمایش در یوتیوب"), youtube));
    if (!aparat.isEmpty())
        rows.append(place(QStringLiteral("نمایش در آپارات"), aparat));
    MyPopup::listAlert(rows, {.title = title, .title_icon = MyIcons::video(Qt::black)});
}

QWidget* ActivityHelpVideo::content()
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("videoList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 16, 0, 16);
    rows->setSpacing(0);
    rows->addWidget(new MyBtn([] { if (const auto& page = MyNavi::knownPages().faq) Common::openActivity(page()); }, QStringLiteral("سوالات متداول"),
                              {.icon = MyIcons::forum(Qt::black), .type = 3}),
                    0, Qt::AlignHCenter);
    rows->addSpacing(16);
    rows->addWidget(divider());
    rows->addSpacing(16);
    auto* heading = new MyText(Test::bold(QStringLiteral("فیلمهای آموزشی")));
    heading->setContentsMargins(16, 0, 16, 8);
    rows->addWidget(heading);
    // The placeholder takes the place of the rows only, so the button to the questions stays
    // within reach when there are no videos.
    if (arrayAll_.isEmpty())
        rows->addWidget(Common::emptyUi());
    for (const Video& video : arrayAll_) {
        // The closure keeps its own copy of the video, as load() may clear arrayAll_ while the row
        // still exists.
        auto* row = new MyListTile(MyIcons::video(MyColors::color_primary()), video.description,
                                   [video] { openPopUp(video.description, video.link); });
        row->setObjectName(QStringLiteral("videoRow"));
        rows->addWidget(row);
    }
    // Takes up the spare height, so that a short list stays at the top.
    rows->addStretch(1);
    return withBar(new MyAppBar({.desc = kTitle, .type = 1}), MyScaffold::verticalScroll(list));
}
