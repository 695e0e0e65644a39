/*
 * Builds the bottom-sheet menus for a stock movement and for a transfer between stores. Each entry
 * point wraps its own form from the page table in a closure, then hands it to show with its
 * removal caption. show reads the row and lays out the entries.
 */
#include "pages/stock/InOutMenu.h"

#include "data/product/InOutSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/record/RecordMenu.h"

namespace {

// The movement as stored now, with its edit entry (while the form is built) and its removal.
void show(qint64 id, const std::function<QWidget*()>& editor, const RecordMenuArgs& args, const QString& removal)
{
    // Both removal lambdas keep a copy of this row, so the right check and the removal work on the
    // movement as it was when the menu opened.
    const InOut_i row = InOut::getInstance(id);
    QList<BottomSheetStruct> rows;
    // An empty editor means no form is installed; the sheet then gets no edit entry.
    if (editor)
        RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(MyColors::text_always_white()), editor);
    RecordMenu::removal(rows, {.denied = [row] { return InOutSave::removalDenied(row); },
                               .remove = [row] { return InOutSave::remove(row); },
                               .onRemoved = args.onRemoved,
                               .caption = removal});
    MyBottomSheet::show(rows);
}

} // namespace

void InOutMenu::open(qint64 id, const RecordMenuArgs& args)
{
    std::function<QWidget*()> editor;
    if (const auto& form = MyNavi::knownPages().addOrEditInputOutput)
        editor = [form, id] { return form(id, 0, 0, false); };
    show(id, editor, args, QStringLiteral("حذف"));
}

void InOutMenu::openTransfer(qint64 id, const RecordMenuArgs& args)
{
    std::function<QWidget*()> editor;
    if (const auto& form = MyNavi::knownPages().addOrEditProductTransfer)
        editor = [form, id] { return form(id, 0, 0); };
    show(id, editor, args, QStringLiteral("حذف انتقال"));
}
