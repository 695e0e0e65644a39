#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

// Parts both pickers build alike.
class PickerParts {
public:
    // A button of the search bar: a white glyph with its tooltip and object name.
    static QAbstractButton* barButton(const QIcon& icon, const QString& toolTip, const QString& name,
                                      std::function<void()> action);
    // Puts a floating button at its natural size in the middle of its page's bottom, 16 up.
    static void placeAtBottom(QWidget* button);
};
