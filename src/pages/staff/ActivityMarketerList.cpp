/*
 * Turns the staff list that the server returns as JSON into cards, each with a tap to the editor
 * and a menu of further pages. A refresh runs load(), which recomputes the flagged balances and
 * then hands on to readData(); its callback fills the rows model and draws. frame() chooses
 * between the state view of server_ and the list, so the loaded flag must be set before a drawing.
 * Closing the editor opened by openEditor() starts the same path again, while pages opened from
 * the menu leave the rows as they are.
 */
#include "pages/staff/ActivityMarketerList.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "kit/FlaggedBalances.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "kit/list/ListRow.h"
#include "net/ServerActions.h"

namespace {

const QString kTitle = QStringLiteral("لیست کارمندان");

// Goes through QVariant because QJsonValue::toString() gives an empty string for a number: an id
// sent as 7 or as "7" both come out as "7". A missing key gives an empty string.
QString text(const QJsonObject& item, const QString& key)
{
    return item.value(key).toVariant().toString();
}

} // namespace

ActivityMarketerList::ActivityMarketerList(QWidget* parent)
    : RowsPage({.bar = {.desc = kTitle, .type = 1},
                .addText = QStringLiteral("کارمند جدید"),
                .addKey = QStringLiteral("addMarketer"),
                .addRound = true,
                .onAdd = [this] { openEditor(0); },
                .pullToReload = true},
               parent)
    , server_(this, kTitle)
{
    // Started here and not in the base class: by now server_ is built and virtual calls reach this
    // class's own load() and frame().
    refresh();
}

void ActivityMarketerList::load()
{
    // The read is passed on as the continuation, so it is the recomputation that starts it.
    FlaggedBalances::recompute(this, recomputed_, [this] { readData(); });
}

void ActivityMarketerList::readData()
{
    server_.setLoaded(false);
    server_.read(&ServerActions::readMyMarketer, [this](const QByteArray& body) {
        // Every read lists the staff anew.
        QList<StaffMember> members;
        // A body that is not a JSON object, or has no "array", falls through to an empty array:
        // the page then shows no staff, not an error.
        const QJsonArray array = QJsonDocument::fromJson(body).object().value(QStringLiteral("array")).toArray();
        for (const QJsonValue& entry : array) {
            const QJsonObject item = entry.toObject();
            members.append({.id = Test::tInt(text(item, QStringLiteral("id"))),
                              .userName = text(item, QStringLiteral("marketer_username")),
                              .name = text(item, QStringLiteral("name")),
                              .lastSeen = MyDate::convertToShamsi(text(item, QStringLiteral("last_seen")))});
        }
        // Must come before draw(), since frame() asks server_ whether to show its state view in
        // place of the rows.
        server_.setLoaded(true);
        rowsModel()->setRows(std::move(members));
        draw();
    });
}

QWidget* ActivityMarketerList::frame()
{
    if (QWidget* state = server_.stateView())
        return state;
    return ListPage::frame();
}

QWidget* ActivityMarketerList::buildRow(const StaffMember& member)
{
    // The callbacks run at a later tap, when setRows() may have replaced the list, so they hold
    // copies and not the reference.
    auto* row = new ListRow(guarded([this, id = member.id] { openEditor(id); }), guarded([this, member] { openMenu(member); }));
    row->setObjectName(QStringLiteral("marketerCard"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    // A slot for a picture that staff members do not have.
    layout->addWidget(new MyImageView(QStringLiteral("f"), {.icon = MyIcons::person(MyColors::text_gray(), 28), .size = 44}));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new MyText(Test::bold(member.name)));
    texts->addWidget(new MyText(QStringLiteral("نام کاربری: ") + member.userName, {.size = 14}));
    texts->addWidget(new MyText(QStringLiteral("آخرین بازدید: ") + member.lastSeen, {.size = 14}));
    layout->addLayout(texts, 1);

    auto* more = new MyIconButtonSmall(guarded([this, member] { openMenu(member); }), MyIcons::more(MyColors::text_black()));
    more->setObjectName(QStringLiteral("marketerMenu"));
    layout->addWidget(more);
    return row;
}

void ActivityMarketerList::openEditor(qint64 id)
{
    // The staff come from the server: the loading view shows until they are read again.
    if (const auto& form = MyNavi::knownPages().addOrEditMarketer)
        Common::openActivity(form(id), guarded([this] { refresh(); }));
}

void ActivityMarketerList::openMenu(const StaffMember& member)
{
    const NaviPages& pages = MyNavi::knownPages();
    // Nothing opened from here reads the list again.
    MyBottomSheet::show({
        {.title = QStringLiteral("ویرایش"),
         .icon = MyIcons::edit(MyColors::text_black()),
         .onTap = [&pages, id = member.id] {
             MyBottomSheet::close();
             Common::openActivity(pages.addOrEditMarketer(id));
         }},
        {.title = QStringLiteral("معاملات کارمند"),
         .icon = MyIcons::show_chart(MyColors::text_black()),
         .onTap = [&pages, userName = member.userName] {
             // This page and the activity page below find the member by user name; the editor
             // takes the id.
             MyBottomSheet::close();
             Common::openActivity(pages.staffStatement(userName));
         }},
        {.title = QStringLiteral("نمایش فعالیت کارمند"),
         .icon = MyIcons::published_with_changes(MyColors::text_black()),
         .onTap = [&pages, userName = member.userName] {
             MyBottomSheet::close();
             Common::openActivity(pages.lastChanges(userName));
         }},
    });
}
