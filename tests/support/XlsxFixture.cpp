#include "support/XlsxFixture.h"

#include <QFile>

#include <xlsxwriter.h>

bool XlsxFixture::write(const QString& path, const QList<Sheet>& sheets)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (workbook == nullptr)
        return false;
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.toUtf8().constData());
        for (int r = 0; r < sheet.rows.size(); ++r) {
            const QVariantList& row = sheet.rows.at(r);
            for (int c = 0; c < row.size(); ++c) {
                const QVariant& value = row.at(c);
                if (value.typeId() == QMetaType::QString)
                    worksheet_write_string(worksheet, r, c, value.toString().toUtf8().constData(), nullptr);
                else if (value.canConvert<double>() && !value.isNull())
                    worksheet_write_number(worksheet, r, c, value.toDouble(), nullptr);
            }
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}
