#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QVBoxLayout;
class QWidget;

// Where a page shows its drawing, from edge to edge: each drawing takes the place of the
// last and keeps its scroll position. The controls a page keeps (edit fields, date and
// image views) outlive the drawings: each moves into the new drawing as it is built; one
// that a drawing leaves out waits on the page, unseen, instead of going with the old
// drawing; the one that had the keyboard has it again, with its cursor where it was.
// Owned by the page.
class PageBody : public QObject {
    Q_OBJECT
public:
    explicit PageBody(QWidget* page);

    // A control that outlives the drawings.
    template <typename Control>
    Control* keep(Control* control)
    {
        if (control != nullptr && !kept_.contains(control))
            kept_.append(control);
        return control;
    }
    // Notes which control has the keyboard, and its cursor, before a new drawing is built:
    // building it moves the kept controls and the keyboard with them.
    void noteFocus();
    // Shows `drawing` in place of the current one, which is deleted; the control noted (or,
    // without noteFocus, the one with the keyboard now) has the keyboard again.
    void show(QWidget* drawing);
    QWidget* current() const { return current_; }

private:
    QWidget* page_;
    QVBoxLayout* layout_;
    QPointer<QWidget> current_;
    QList<QPointer<QWidget>> kept_;
    QPointer<QWidget> focused_;
    int cursor_ = -1;
    bool noted_ = false;
};
