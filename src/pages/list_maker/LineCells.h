#pragma once

#include <QString>

#include <functional>

#include "kit/MyText.h"

class DraggableTable;
class LineDocument;
class MyEditText;
class QScrollArea;
struct DraggableTableOptions;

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

// What the two line tables share: the editable cells of the desktop table (a compact edit
// field, an amount field grouped as typed, or a free text), the table whose dragged lines
// move among the document's live lines, and its sideways scrolling.
class LineCells {
public:
    static MyEditText* edit(const QString& text, const EditCellOptions& options);
    // Grid lines in the text colour at that opacity.
    static DraggableTable* table(LineDocument& document, DraggableTableOptions options, qreal gridOpacity);
    // Wider than the window, the table scrolls sideways rather than squeezing its texts.
    static QScrollArea* sideways(DraggableTable* table);
    // The thin line under the narrow layout's hint and entry row.
    static QWidget* divider();
};
