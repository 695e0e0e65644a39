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

    // False when the workbook could not be written. With `constantMemory`, libxlsxwriter
    // writes each row as it comes, its texts held in their cells.
    static bool write(const QString& path, const QList<Sheet>& sheets, bool constantMemory = false);

    // How a workbook built from its parts names them: its relationships' targets from the
    // package's root ("/xl/...") or beside their sources, and the elements of the sheet's
    // main namespace with a prefix ("x:") or without; {}: beside, without.
    struct Package {
        bool absoluteTargets;
        QByteArray prefix;
    };
    // A workbook of one sheet, "Sheet1", from the XML of its rows (what <sheetData> holds,
    // written with the package's prefix) and of its shared texts (the <si> items): for
    // shapes libxlsxwriter does not write.
    static bool writeXml(const QString& path, const QByteArray& rows, const QByteArray& sharedTexts = {},
                         const Package& package = {});

    // How such a workbook holds its texts: shared (t="s"), in their cells (t="inlineStr", as
    // Python's writers give them) or as texts of type "str" that no formula made.
    enum class Texts { Shared, Inline, Plain };
    // A workbook of one sheet, "Sheet1", of these rows: texts as `texts` says, numbers as
    // number cells, null: no cell.
    static bool writeCells(const QString& path, const QList<QVariantList>& rows, Texts texts = Texts::Inline,
                           const Package& package = {});

    // The two largest sheets an import takes: `rows` rows of nine cells (four texts, five
    // numbers; with `inlineTexts` the texts held in their cells), and a heading over empty
    // rows to the sheet's last (1,048,576).
    static bool writeManyRows(const QString& path, int rows, bool inlineTexts = false);
    static bool writeEmptyRows(const QString& path);
};
