#pragma once

#include <QList>
#include <QString>

#include <functional>

class Activity;
class QWidget;

// What the pages of a store, a service and an invoice cost hand their frame.
struct RecordViewFrame {
    QString title;
    QString table;                               // the record's table: its picture and document panel
    qint64 id{};
    QList<QWidget*> sections;
    std::function<QWidget*(qint64 id)> editor;   // the record's form; empty: no edit button
    std::function<void()> menu;                  // the record's row menu
};

// The view frame of the record pages, and their way to a record's statement.
class RecordView {
public:
    // The page follows its watched tables after the form saves; a pull-down refresh reads it again.
    static QWidget* frame(Activity* page, const RecordViewFrame& parts);
    // The text button that opens the record's statement; nullptr while there is no statement page.
    static QWidget* statementButton(const QString& caption, const QString& table, qint64 id);
};
