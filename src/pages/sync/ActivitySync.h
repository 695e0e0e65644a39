#pragma once

#include <QString>

#include "kit/Activity.h"

class MyBtn;
struct MyTableRow;

// The state of the account's sync with the server: when the last download completed, the
// rows waiting to go up, the engine's latest status text and the delay of a connection to
// the server; its button, like pulling the page down, starts a run.
class ActivitySync : public Activity {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("همگام سازی");

    explicit ActivitySync(QWidget* parent = nullptr);

    QString status() const { return status_; }
    qint64 ping() const { return ping_; }
    MyBtn* syncButton() const { return button_; }

protected:
    // Measures the delay of a connection to the server.
    void load() override;
    QWidget* frame() override;

private:
    // Takes the engine's status slot and shows the rows of the state in the kept table.
    void showState();
    QList<MyTableRow> rows() const;
    void onStatus(const QString& text);
    void syncAgain();

    QString status_ = QStringLiteral("همگام سازی انجام شد.");
    // Milliseconds; 0 while it is measured, -1 when the server cannot be reached.
    qint64 ping_ = 0;
    // Holds the rows' table, which each state change replaces.
    QWidget* table_;
    MyBtn* button_;
};
