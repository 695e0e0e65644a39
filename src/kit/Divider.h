#pragma once

#include <QFrame>

// The thin plain line between groups of controls in a page or a dialog.
class Divider : public QFrame {
public:
    explicit Divider(QWidget* parent = nullptr);
};
