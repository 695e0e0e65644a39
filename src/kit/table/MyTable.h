#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class MyText;

// The grid table: a small bordered table of texts (markup allowed) whose first row is a
// green header; each column as wide as its widest cell, right to left.
class MyTable : public QWidget {
    Q_OBJECT
public:
    explicit MyTable(const QList<QStringList>& rows, QWidget* parent = nullptr);

    // A cell's ground: green in the header, then light and gray by turns.
    static QColor background(int row);
    MyText* cell(int row, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QList<MyText*>> cells_;
};
