#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class MyBtn;
class MyText;
class ProgressCircle;

struct RemovalCountdownOptions {
    bool redCount = false;  // the count in bold red
};

// The last guard before a removal: a dialog counting ten seconds down that a tap beside
// it cannot close. "لغو" stops it and nothing happens; at 0 it closes itself, and the
// next tick, eleven seconds after it opened, runs the action.
class RemovalCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int seconds = 10;
    // The length of a tick; tests drive the ticks themselves.
    static inline int tickMs = 1000;

    // `text` holds "٪" where the count goes.
    static RemovalCountdown* start(const QString& text, std::function<void()> action,
                                   const RemovalCountdownOptions& options = {});
    // The countdown under way, or nullptr.
    static RemovalCountdown* current();

    int count() const { return count_; }
    // One second: the count goes down, or the action runs once it is at 0.
    void tick();
    void cancel();

private:
    RemovalCountdown(const QString& text, std::function<void()> action, const RemovalCountdownOptions& options);
    void draw();

    QString text_;
    std::function<void()> action_;
    RemovalCountdownOptions options_;
    int count_ = seconds;
    QTimer timer_;
    QPointer<QWidget> box_;
    MyText* label_ = nullptr;
    ProgressCircle* circle_ = nullptr;
    MyBtn* cancel_ = nullptr;
};
