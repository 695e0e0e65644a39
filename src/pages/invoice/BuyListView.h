#pragma once

#include <QWidget>

class QGridLayout;

struct BuyListViewOptions {
    qint64 buySellId = 0;      // 1 or more: the lines of this invoice
    qint64 backBuySellId = 0;  // else the lines of this return
};

// The table of lines of an invoice or a return, with its header and totals row, as
// the document view pages show it, with the button that opens its print page; a single
// centred text when there are no lines.
class BuyListView : public QWidget {
    Q_OBJECT
public:
    BuyListView(const BuyListViewOptions& options, QWidget* context);

    // The cells, row 0 the header and the last row the totals; nullptr when empty.
    QGridLayout* table() const { return table_; }

private:
    void addRow(const QStringList& cells, int nameColumn);

    QGridLayout* table_ = nullptr;
    int rows_ = 0;
};
