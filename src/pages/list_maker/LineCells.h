#pragma once

#include <QString>

#include <functional>

#include "kit/MyText.h"

class MyEditText;

struct TextCellOptions {
    bool header = false;              // bold
    std::function<void()> onClick{};  // a tap
};

struct EditCellOptions {
    QString key;                      // object name: the cell's name and its line's rowKey
    bool numeric = false;             // grouped amount; free text otherwise
    std::function<void(const QString&)> onUpdate{};  // every change of the text
    std::function<void()> onEnter{};
};

// A read-only cell of the line tables: its text centred; a tap runs onClick, a double tap
// copies the text without its markup.
class LineTextCell : public MyText {
    Q_OBJECT
public:
    LineTextCell(const QString& text, const TextCellOptions& options = {}, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};

// The editable cells of the desktop line table: a compact edit field, an amount field
// (grouped as typed) or a free text.
class LineCells {
public:
    static MyEditText* edit(const QString& text, const EditCellOptions& options);
};
