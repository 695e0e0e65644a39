#pragma once

#include "pages/list_maker/LinePopup.h"

class MyEditText;

// The popup of a free line, one that names no item: title, count and unit, price and a
// discount per unit, description. Opened empty for a new line ("ردیف جدید") or on a free
// line of the list.
class FreeLinePopup : public LinePopup {
    Q_OBJECT
public:
    // `line` nullptr: a new line.
    static FreeLinePopup* open(LineDocument& document, std::shared_ptr<ListStruct> line = nullptr);

private:
    FreeLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew);
    void changed() override;
    // Copies the fields into the line and shows its total.
    void calculateRowSum();
    void save();

    MyEditText* title_ = nullptr;
    MyEditText* count_ = nullptr;
    MyEditText* unit_ = nullptr;
    MyEditText* fee_ = nullptr;
    MyEditText* off_ = nullptr;
    MyEditText* info_ = nullptr;
};
