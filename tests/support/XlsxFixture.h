#pragma once

#include <QByteArray>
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

    // A workbook of one sheet, "Sheet1", from the XML of its rows (what <sheetData> holds)
    // and of its shared texts (the <si> items): for shapes libxlsxwriter does not write.
    static bool writeXml(const QString& path, const QByteArray& rows, const QByteArray& sharedTexts = {});

    // A workbook of one sheet, "Sheet1", whose texts are held in their cells (inline) as
    // Python's writers give them, with no shared texts; numbers as number cells.
    static bool writeInline(const QString& path, const QList<QVariantList>& rows);

    // The two largest sheets an import takes: `rows` rows of nine cells (four texts, five
    // numbers; with `inlineTexts` the texts held in their cells), and a heading over empty
    // rows to the sheet's last (1,048,576).
    static bool writeManyRows(const QString& path, int rows, bool inlineTexts = false);
    static bool writeEmptyRows(const QString& path);
};
