#pragma once

#include <QString>

#include <functional>

class MyCheckBox;

// A check box across the panel of a form, so its caption has the room of one line.
class CheckRow {
public:
    static MyCheckBox* make(bool value, std::function<void(bool)> onChanged, const QString& title);
};
