#pragma once

#include <QList>
#include <QString>

#include "kit/list/RowsPage.h"

struct HttpReply;

// One device the account is logged in on, as the server lists it.
struct AccountSession {
    QString token;
    QString device_model;
    QString ip;
    QString last_seen;
};

// The devices the account is logged in on, this device's own first; any other one can be
// ended from here. The server is asked each time the page reads.
class ActivitySessions : public RowsPage<AccountSession> {
    Q_OBJECT
public:
    explicit ActivitySessions(QWidget* parent = nullptr);

    // Asks, then ends the session of that token (or id).
    void removeSeasonPopup(const QString& token);

protected:
    void load() override;
    // The loading view until the server has answered.
    QWidget* frame() override;
    QWidget* buildRow(const AccountSession& session) override;

private:
    void onSessions(const HttpReply& reply);

    bool loaded_ = false;
};
