#pragma once

#include <QString>

#include <memory>

struct AllStruct;
struct ListStruct;

// What the editor's views ask of the editor that draws them: what outlasts a view, as a
// popup opened from it or the focus in the table drawn after it.
class LineEditorHost {
public:
    // Opens the line in the popup of its kind.
    virtual void openLine(const std::shared_ptr<ListStruct>& row) = 0;
    // Opens the popup of a new line of a catalogue entry, without adding it yet.
    virtual void openNew(const AllStruct& entry) = 0;
    // Gives the focus to a line's cell ("count", "fee", "off", …) of the table as now drawn.
    virtual void focusCell(qint64 rowKey, const QString& cell) = 0;

protected:
    ~LineEditorHost() = default;
};
