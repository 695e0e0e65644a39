#pragma once

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// One row of a row menu, shown the same in the bottom sheet and in the list dialog.
// Rows never close their menu: each action closes it first, then does its work.
struct BottomSheetStruct {
    // A check-box row: the check box alone, captioned with the row's title.
    struct CheckBox {
        bool value = false;
        std::function<void(bool)> onChanged{};
        bool enabled = true;
        bool bold = false;
    };

    std::optional<QString> title{};
    QIcon icon{};
    QPointer<QWidget> customIcon{};  // drawn after the icon; the row takes it over
    std::function<void()> onTap{};
    std::optional<CheckBox> checkbox{};
    std::optional<QColor> edgeColor{};  // the thin bar that marks the kind of document
    bool highlight = false;             // the current choice
    bool enabled = true;                // false: shown dimmed, taps do nothing
};
