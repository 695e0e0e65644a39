#pragma once

#include <QList>
#include <QPointer>
#include <QStackedWidget>

// What an account page shows, one view at a time. Kept views (a form whose fields must
// survive) stay for the page's life; any other view goes once another one is shown.
class PageViews : public QStackedWidget {
    Q_OBJECT
public:
    // Fills `page` from edge to edge.
    explicit PageViews(QWidget* page);

    void keep(QWidget* view);
    void display(QWidget* view);

private:
    QList<QPointer<QWidget>> kept_;
};
