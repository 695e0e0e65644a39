#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "data/excel/ExcelRow.h"

class MyCheckBox;
class QComboBox;

// The body of the export's column-choice dialog and its state: one check box per column,
// the sort column and type, and the Excel and PDF buttons. Nothing is kept between openings.
class ColumnChoiceDialog : public QWidget {
    Q_OBJECT
public:
    ColumnChoiceDialog(QList<ExcelRow> rows, QString fileName, QString title, QWidget* parent = nullptr);

    // Opens the dialog over the current page; the dialog owns the rows from here on.
    static void open(QList<ExcelRow> rows, QString fileName, QString title);

    // The checked columns in column order, whatever order they were checked in.
    QList<int> chosenColumns() const;
    // The rows handed in, the heading row first.
    const QList<ExcelRow>& rows() const { return rows_; }
    int sortColumn() const { return sortColumn_; }
    int sortType() const { return sortType_; }
    const QList<MyCheckBox*>& checkBoxes() const { return checkBoxes_; }
    QComboBox* sortColumnBox() const { return sortColumnBox_; }
    QComboBox* sortTypeBox() const { return sortTypeBox_; }

private:
    QWidget* checkBoxColumn();
    QWidget* sortRow(const QString& caption, QComboBox* box);
    QWidget* buttonRow();
    void fillSortColumns();
    void choosePdf();

    QList<ExcelRow> rows_;
    QString fileName_;
    QString title_;
    QStringList labels_;            // one per column, as its check box shows it
    QList<int> chosen_;
    QList<MyCheckBox*> checkBoxes_;
    int sortColumn_ = -1;
    int sortType_ = 1;
    QComboBox* sortColumnBox_;
    QComboBox* sortTypeBox_;
};
