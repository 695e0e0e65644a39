#pragma once

#include <QWidget>

#include <functional>

#include "pages/report/ReportBlocks.h"

class MyText;
class QAbstractButton;

// One totals row of the reports tab, from the right: the title and the value in two columns
// of equal width, then the download and list buttons of its named report (a ranking has no
// download, its place stays empty), or an empty space as wide as both.
class TotalsRow : public QWidget {
    Q_OBJECT
public:
    // position: the row's place in its block, which picks its background.
    TotalsRow(const TotalsLine& line, int position, std::function<void(const QString& key, bool isExcel)> execute,
              QWidget* parent = nullptr);

    const TotalsLine& line() const { return line_; }
    MyText* value() const { return value_; }
    // nullptr for a row without a key.
    QAbstractButton* downloadButton() const { return download_; }
    QAbstractButton* listButton() const { return list_; }

private:
    TotalsLine line_;
    MyText* value_;
    QAbstractButton* download_ = nullptr;
    QAbstractButton* list_ = nullptr;
};
