#pragma once

#include <QList>
#include <QString>

#include "kit/Activity.h"

class PageViews;
struct HttpReply;

// The devices the account is logged in on, this device's own first; any other one can be
// ended from here.
class ActivitySessions : public Activity {
    Q_OBJECT
public:
    explicit ActivitySessions(QWidget* parent = nullptr);

    void getData();
    // Asks, then ends the session of that token (or id).
    void removeSeasonPopup(const QString& token);

private:
    struct Session {
        QString token;
        QString device_model;
        QString ip;
        QString last_seen;
    };

    void draw();
    QWidget* list();
    QWidget* row(const Session& session);
    void onSessions(const HttpReply& reply);

    bool loaded_ = false;
    QList<Session> rows_;
    PageViews* views_;
};
