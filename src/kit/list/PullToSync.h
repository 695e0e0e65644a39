#pragma once

#include <QObject>
#include <functional>

class MyList;

// Pulling a list down at its top (the wheel turned up there) starts a sync run; when the
// run ends the page reloads. Pulls while a run is under way are ignored.
class PullToSync : public QObject {
    Q_OBJECT
public:
    PullToSync(MyList* list, std::function<void()> onEnd);

    // The gesture's effect.
    void pull();
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MyList* list_;
    std::function<void()> onEnd_;
    bool running_ = false;
};
