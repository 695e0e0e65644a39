#pragma once

#include <QFrame>
#include <QList>

#include "kit/BottomSheetStruct.h"

// The row menu of a record, rising from the bottom of the window on the dialog layer.
// A tap outside closes it; row actions close it themselves (MyBottomSheet::close()).
class MyBottomSheet : public QFrame {
    Q_OBJECT
public:
    explicit MyBottomSheet(const QList<BottomSheetStruct>& rows, QWidget* parent = nullptr);

    // Opens the sheet over the current page and returns at once.
    static MyBottomSheet* show(const QList<BottomSheetStruct>& rows);
    // Closes the sheet on top, if the top dialog is one.
    static void close();

    // One drawn row, shared with the list dialog.
    static QWidget* createRow(const BottomSheetStruct& row, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
