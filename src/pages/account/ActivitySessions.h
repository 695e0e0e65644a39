#pragma once

#include <QList>
#include <QString>

#include "kit/list/ListPage.h"

class MemoryListModel;
struct HttpReply;

// The devices the account is logged in on, this device's own first; any other one can be
// ended from here. The server is asked each time the page reads.
class ActivitySessions : public ListPage {
    Q_OBJECT
public:
    explicit ActivitySessions(QWidget* parent = nullptr);

    // Asks, then ends the session of that token (or id).
    void removeSeasonPopup(const QString& token);

protected:
    void load() override;
    // The loading view until the server has answered.
    QWidget* frame() override;

private:
    struct Session {
        QString token;
        QString device_model;
        QString ip;
        QString last_seen;
    };

    QWidget* row(int index);
    void onSessions(const HttpReply& reply);

    bool loaded_ = false;
    QList<Session> rows_;
    MemoryListModel* model_;
};
