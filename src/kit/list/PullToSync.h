#pragma once

#include <QObject>
#include <functional>

class MyList;

// Pulling a list down at its top (the wheel turned up there) starts a sync run; when the
// run ends the page reloads. Pulls while a run is under way are ignored. A list whose rows
// the server gives each time (sync false) only reloads.
class PullToSync : public QObject {
    Q_OBJECT
public:
    PullToSync(MyList* list, std::function<void()> onEnd, bool sync = true);

    // The gesture's effect.
    void pull();
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MyList* list_;
    std::function<void()> onEnd_;
    bool sync_;
    bool running_ = false;
};
