/*
 * Lists the stores the user may see, marks the default one, and links each row to its page and
 * menu. load reads the default store and the rows together, and rowTitle compares against that
 * stored default while rows are built. The access level is asked for afresh on each use.
 */
#include "pages/store/ActivityStoreList.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/Settings.h"
#include "data/product/Records.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/record/RecordRow.h"

namespace {

// Shared by the denial check, the full load and readOne, so all three follow the same right.
const QString kRight = QStringLiteral("view_store");

} // namespace

ActivityStoreList::ActivityStoreList(QWidget* parent)
    : RowsPage({.id = &Store_i::ID,
                .readOne = [](qint64 id) { return Records::visibleOne(Store::columns(), Access::getValue(kRight), id); },
                .table = Store::TABLE},
               {.bar = {.desc = QStringLiteral("لیست انبارها"), .type = 1},
                .addText = QStringLiteral("انبار جدید"),
                .addKey = QStringLiteral("addStore"),
                .addRound = true,
                .onAdd = [] {
                    // Id 0 asks for the form of a new store; with no form installed, the button
                    // does nothing.
                    if (const auto& form = MyNavi::knownPages().addOrEditStore)
                        Common::openActivity(form(0));
                },
                // The default store is a setting.
                .watched = {Store::TABLE, Settings::TABLE}},
               parent)
{
    refresh();
}

bool ActivityStoreList::denied() const
{
    return Access::getValue(kRight) == 0;
}

void ActivityStoreList::load()
{
    // Set before the rows, because rowTitle compares each store with this value; the other order
    // could mark the previous default.
    defStore_ = Store::defStore();
    rowsModel()->setRows(Records::visible(Store::columns(), Access::getValue(kRight)));
}

QString ActivityStoreList::rowTitle(const Store_i& store) const
{
    // With store 3 as the default, store 3 gets the mark after its name and store 4 shows its
    // plain name.
    return store.ID == defStore_ ? store.NAME + kDefaultMark : store.NAME;
}

QWidget* ActivityStoreList::buildRow(const Store_i& store)
{
    // The callbacks copy the ID because the store reference may not outlive this call.
    return new RecordRow({.key = QStringLiteral("store_%1").arg(store.ID),
                          .imagePath = Img::imagePath(Store::preImageName, store.ID),
                          .icon = MyIcons::store(MyColors::hint(), 24),
                          .title = rowTitle(store),
                          .onTap = [id = store.ID] { Store::view(id); },
                          .onMenu = guarded([this, id = store.ID] {
                              if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("store")))
                                  menu(id, {.context = this});
                          })});
}
