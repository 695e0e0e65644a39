#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QVBoxLayout;
class QWidget;

// What a person page shows, drawn anew from the page's state: each drawing takes the
// place of the last and keeps its scroll position. The controls a page keeps (fields,
// date and image views) move into the new drawing as it is built; one that a drawing
// leaves out stays with the page, hidden, instead of going with the old drawing.
class PageBody : public QObject {
    Q_OBJECT
public:
    explicit PageBody(QWidget* page);

    // A control that outlives the drawings.
    template <typename Control>
    Control* keep(Control* control)
    {
        kept_.append(control);
        return control;
    }
    void show(QWidget* drawing);
    QWidget* current() const { return current_; }

private:
    QWidget* page_;
    QVBoxLayout* layout_;
    QPointer<QWidget> current_;
    QList<QPointer<QWidget>> kept_;
    QList<QPointer<QWidget>> aside_;  // kept controls the last drawings left out
};
