#pragma once

class QVBoxLayout;
class QWidget;

// The frame of the settings sections built here: one column of rows, right to left.
class SectionRows {
public:
    // The section's column; for a section of administrators, a user who is not one gets
    // the no-permission view instead and nullptr.
    static QVBoxLayout* column(QWidget* section, bool adminOnly);
};
