#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include "kit/list/ListPage.h"

class QStringListModel;

// What sets one Excel import apart from the other.
struct ExcelImportSetup {
    QString title;
    QString right;          // the staff right that opens the page
    QString samplePath;     // the sample workbook on the server
    int columns = 0;        // the sheet's columns read, from A
    bool redSampleEdge = false;
    QString help;
};

// The shared page of the Excel imports: the file is picked or dropped, its sheet "Sheet1"
// is read off the interface thread into a preview list, rows can be removed, and the save
// writes the rest. Two states: no file (the file-choice area) and a file read (the list,
// even when emptied); only a successful save returns to the first. A file that cannot be
// read leaves the page in the first state with a message. Leaving drops the preview.
// A list page over the preview texts: the rows are held by the subclass in its own record
// type, the list shows one text for each, and the file-choice area stands in for the rows
// until a file is read. The save button docks in the notch of the bottom bar.
class ExcelImportPage : public ListPage {
    Q_OBJECT
public:
    // The message while a file is read.
    static QString readingText();

    QString filePath() const { return file_path_; }
    bool denied() const override { return denied_; }
    QStringListModel* previewModel() const { return preview_; }

    // Reads the file into the preview (the file dialog's and the drop area's end).
    void getDataFromFile(const QString& path);
    // A file dropped on the file-choice area: only ".xlsx" and ".xls" are taken.
    void dropped(const QString& path);
    // Writes the previewed rows, after the two refusals.
    void save();
    void openBottomSheet();

protected:
    // The subclass's constructor ends with refresh(), once its state is in place.
    ExcelImportPage(ExcelImportSetup setup, QWidget* parent = nullptr);
    QWidget* frame() override;
    bool isEmpty() const override { return file_path_.isEmpty(); }
    // The file-choice area.
    QWidget* emptyView() override;
    // The bottom bar: the more menu and the help, the save button in its notch.
    QWidget* footer() override;
    void resizeEvent(QResizeEvent* event) override;

    // The rows, held by the subclass in its own record type.
    virtual int rowCount() const = 0;
    virtual void appendRows(const QList<QStringList>& cells) = 0;
    virtual void removeRow(int row) = 0;
    virtual void clearRows() = 0;
    virtual QString getString(int row) const = 0;
    // Writes the rows on a worker with its own connection; true once they landed.
    virtual QFuture<bool> saveRows() const = 0;
    // Shown under the file button; none by default.
    virtual QWidget* choiceExtras() { return nullptr; }

private:
    QWidget* previewTile(int row);
    void dockSave();
    void askRemove(int row);
    void chooseFile();

    const ExcelImportSetup setup_;
    const bool denied_;
    QString file_path_;
    bool busy_ = false;                 // a file is being read or the rows saved
    QStringListModel* preview_;         // the preview text of each row
};
