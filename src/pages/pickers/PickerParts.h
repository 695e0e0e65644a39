#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

class MySegmented;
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
    // Keeps it there as its page changes size, and above each drawing the page shows.
    static void floatAtBottom(QWidget* button);
    // The strip "نمایش : " with the kind choice: all (-1), made products (1), raw materials (0).
    static QWidget* kindStrip(int value, std::function<void(int)> onChanged, MySegmented*& choice);
};
