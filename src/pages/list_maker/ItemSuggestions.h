#pragma once

#include <QWidget>

#include <functional>

struct AllStruct;

// One row of the item search lists: the item's picture, its name and, when given, the
// three-dot button that opens the item's popup without picking it.
class ItemSuggestions {
public:
    static constexpr int kRowHeight = 44;
    static QWidget* row(const AllStruct& entry, std::function<void()> onMore = {});
};
