/*
 * Builds the bottom sheet of one service, collecting the rows in display order and showing them at
 * the end. The statement and edit rows appear only if their pages are registered; the removal row
 * is added in either case.
 */
#include "pages/store/ServiceMenu.h"

#include "data/product/ServiceSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/record/RecordMenu.h"

void ServiceMenu::open(qint64 id, const RecordMenuArgs& args)
{
    const QColor white = MyColors::text_always_white();
    const NaviPages& pages = MyNavi::knownPages();
    QList<BottomSheetStruct> rows;
    // The statement role takes a table name with the id, so one page can serve several kinds of
    // record. The lambda holds its own copy of the function.
    if (const auto& statement = pages.statement)
        RecordMenu::page(rows, QStringLiteral("لیست خدمات دریافت شده و ارایه شده"), MyIcons::list(white, 24),
                         [statement, id] { return statement(Service::TABLE, id); });
    if (const auto& editor = pages.addOrEditService)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [editor, id] { return editor(id); });
    // Here the permission check needs the id too, unlike the one for invoice costs.
    RecordMenu::removal(rows, {.name = Service::getInstance(id).NAME,
                               .denied = [id] { return ServiceSave::removalDenied(id); },
                               .remove = [id] { return ServiceSave::remove(id); },
                               .onRemoved = args.onRemoved});
    MyBottomSheet::show(rows);
}
