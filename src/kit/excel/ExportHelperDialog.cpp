// ExportHelper's entry, apart from the rest: the dialog it opens writes through ExportHelper.
#include "kit/excel/ExportHelper.h"

#include "kit/excel/ColumnChoiceDialog.h"

namespace {
const QString kImage = QStringLiteral("تصویر");
} // namespace

void ExportHelper::showUserSelectColumePopup(QList<ExcelRow> rows, const QString& fileName, const QString& title,
                                             const ExportOptions& options)
{
    if (options.show_chk_attach_images) {
        for (ExcelRow& row : rows)
            row.cells.prepend(ExcelCell{.text = kImage});
    }
    ColumnChoiceDialog::open(std::move(rows), cleanFileName(fileName), title);
}
