/*
 * Builds the bottom sheet of actions for one catalogue and carries them out. open() reads the
 * record and its rows work from that copy or its id, while the pages they lead to come from the
 * navigator's registry. The online switch saves and then calls open() again, so the sheet comes
 * back with the stored state.
 */
#include "pages/order/CatalogMenu.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/order/CatalogSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/NaviPages.h"
#include "pages/order/CatalogLink.h"
#include "pages/record/RecordMenu.h"

namespace {

void askRemove(const Catalog_i& catalog, std::function<void()> onRemoved)
{
    // The answer comes after this function has returned, so the handler holds its own id and
    // callback. The deletion is passed on as a function, and RecordMenu::remove gets it together
    // with what is to follow.
    const qint64 id = catalog.ID;
    MyPopup::dialogAlert(QStringLiteral("حذف کاتالوگ") + u' ' + catalog.TITLE,
                         {.desc = QStringLiteral("آیا برای حذف کاتالوگ مطمئن هستید؟"),
                          .title_icon = MyIcons::remove(MyColors::text_always_white()),
                          .yes_work = [id, onRemoved] { RecordMenu::remove([id] { return CatalogSave::remove(id); }, onRemoved); }});
}

// Turns the online link on or off, then the menu shows again with the new state.
void switchOnline(const Catalog_i& catalog, const RecordMenuArgs& args)
{
    // Flips the state the sheet was opened with: 1 becomes 0 and anything else becomes 1.
    const SaveResult saved = CatalogSave::setIsOnline(catalog.ID, catalog.IS_ONLINE == 1 ? 0 : 1);
    // On failure only the message shows; the sheet was closed by the caller and does not come
    // back.
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    CatalogMenu::open(catalog.ID, args);
}

} // namespace

void CatalogMenu::openEditor(qint64 id)
{
    // With no editor registered the call does nothing.
    if (const auto& page = MyNavi::knownPages().addOrEditCatalog)
        Common::openActivity(page(id));
}

void CatalogMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const Catalog_i catalog = Catalog::getInstance(id);
    const QColor white = MyColors::text_always_white();
    const bool online = catalog.IS_ONLINE == 1;
    QList<BottomSheetStruct> rows;
    // The sheet closes before the request, so the wait overlay and the link dialog do not come up
    // over it.
    rows.append({.title = QStringLiteral("لینک آنلاین کاتالوگ"), .icon = MyIcons::link(white), .onTap = [context = args.context, id] {
                     MyBottomSheet::close();
                     CatalogLink::request(context, id);
                 }});
    rows.append({.title = online ? QStringLiteral("غیرفعال کردن لینک آنلاین") : QStringLiteral("فعال کردن لینک آنلاین"),
                 .icon = online ? MyIcons::pause(white) : MyIcons::play(white),
                 .onTap = [catalog, args] {
                     MyBottomSheet::close();
                     switchOnline(catalog, args);
                 }});
    // The view and edit rows exist only when their pages are registered. Each row copies the page
    // function, so it does not lean on these local names later.
    if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(QStringLiteral("catalog")))
        RecordMenu::page(rows, QStringLiteral("نمایش"), MyIcons::visibility(white, 24), [view, id] { return view(id); });
    if (const auto& editor = MyNavi::knownPages().addOrEditCatalog)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [editor, id] { return editor(id); });
    // The row is there for everybody, as the right is checked at the tap and not when the sheet is
    // built.
    rows.append({.title = QStringLiteral("حذف"), .icon = MyIcons::remove(white), .onTap = [catalog, onRemoved = args.onRemoved] {
                     // Staff need the order-editing right too; the sheet stays when it is refused.
                     if (Access::isDeny(QStringLiteral("edit_order"), catalog.ID)) {
                         Access::noPermissionPopup();
                         return;
                     }
                     MyBottomSheet::close();
                     askRemove(catalog, onRemoved);
                 }});
    MyBottomSheet::show(rows);
}
