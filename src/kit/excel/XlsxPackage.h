#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// An xlsx workbook as the package it is, a zip archive: its parts, and the relationships
// that lead from the package to the workbook and from the workbook to its sheets and its
// shared texts. A relationship names its target from the package's root ("/xl/...") or
// beside its source ("worksheets/..."); a part's name is compared without regard to
// letter case. Every part is found this one way, whichever part is read.
class XlsxPackage {
public:
    explicit XlsxPackage(const QString& path);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // Whether the file is a zip archive.
    bool isOpen() const { return archive_ != nullptr; }

    // The parts together, decoded, as the archive's directory gives their sizes (what
    // reading them holds at most); nullopt when the directory cannot be read or a part
    // claims more stored bytes than the file has.
    std::optional<quint64> inflatedSize(qint64 fileSize) const;

    struct SheetParts {
        QString sheet;          // empty: the workbook names no sheet so
        QString sharedTexts;    // empty: the workbook shares no texts
    };
    // The parts of the sheet named `name` and of the workbook's shared texts. Throws
    // std::runtime_error when the parts that lead to them cannot be read, or the sheet
    // is named without a part.
    SheetParts sheetParts(const QString& name) const;

    // A part whole, decoded. Throws std::runtime_error when it is missing or damaged.
    QByteArray part(const QString& name) const;

private:
    void* archive_;
};
