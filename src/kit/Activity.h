#pragma once

#include <QWidget>

// Base of the pages on the application-wide stack. A page that shows data a page
// pushed over it can change reloads it in onResume, called when it is on top again.
class Activity : public QWidget {
    Q_OBJECT
public:
    explicit Activity(QWidget* parent = nullptr);
    virtual void onResume() {}
};
