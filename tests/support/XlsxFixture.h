#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Workbooks written for the import tests, with libxlsxwriter: each sheet by name, each
// row a list of values (texts as text cells, numbers as number cells, null: no cell).
class XlsxFixture {
public:
    struct Sheet {
        QString name;
        QList<QVariantList> rows;
    };

    // False when the workbook could not be written.
    static bool write(const QString& path, const QList<Sheet>& sheets);
};
