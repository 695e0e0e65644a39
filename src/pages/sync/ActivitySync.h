#pragma once

#include <QString>

#include "kit/Activity.h"

class MyBtn;
class QVBoxLayout;
struct MyTableRow;

// The state of the account's sync with the server: when the last download completed, the
// rows waiting to go up, the engine's latest status text and the delay of a connection to
// the server; its button, like pulling the page down, starts a run.
class ActivitySync : public Activity {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("همگام سازی");

    explicit ActivitySync(QWidget* parent = nullptr);

    // Measures the delay of a connection to the server again.
    void getPing();

    QString status() const { return status_; }
    qint64 ping() const { return ping_; }
    MyBtn* syncButton() const { return button_; }

private:
    // Takes the engine's status slot and redraws the rows from the state.
    void draw();
    QList<MyTableRow> rows() const;
    void onStatus(const QString& text);
    void syncAgain();

    QString status_ = QStringLiteral("همگام سازی انجام شد.");
    // Milliseconds; 0 while it is measured, -1 when the server cannot be reached.
    qint64 ping_ = 0;
    QVBoxLayout* tableArea_;
    QWidget* table_ = nullptr;
    MyBtn* button_;
};
