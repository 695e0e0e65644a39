#pragma once

#include <QString>

class QWidget;

// Saves a PNG of a widget as <name>.png in $FENDREL_SCREENSHOTS, for people to look at;
// does nothing when the variable is not set. Nothing asserts on the pictures.
class Screenshots {
public:
    static void save(QWidget* widget, const QString& name);
};
