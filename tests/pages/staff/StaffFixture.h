#pragma once

#include <QString>
#include <QStringList>

#include "TestHooks.h"
#include "net/ServerActions.h"
#include "support/OnlineShopFixture.h"

// An owner logged in on the device against the reference server, whose staff the pages
// list and edit; the server's replies to the staff actions can be forced.
class StaffFixture : public OnlineShopFixture {
protected:
    // The reply to the next request of `action` on the staff path.
    void forceStaff(const char* action, int status, const QString& body)
    {
        server().hooks().force({.path = ServerActions::actionsPath.toStdString(),
                                .action = action,
                                .status = status,
                                .body = body.toStdString(),
                                .times = 1});
    }
    // The next request of `action` ends without a reply (the client tries a dropped one twice).
    void dropStaff(const char* action)
    {
        server().hooks().force(
            {.path = ServerActions::actionsPath.toStdString(), .action = action, .drop = true, .times = 2});
    }
    // The names and values of the last request of `action` after its `action` field.
    QStringList fieldsAfterAction(const char* action)
    {
        QStringList fields;
        const std::optional<refserver::RecordedRequest> request = server().hooks().lastRequest(action);
        if (!request)
            return fields;
        bool after = false;
        for (const auto& [key, value] : request->fields) {
            if (after)
                fields.append(QString::fromStdString(key) + u'=' + QString::fromStdString(value));
            after = after || key == "action";
        }
        return fields;
    }
    RefServer::Account member(const QString& userName, const QString& permitions = QStringLiteral("{}"))
    {
        return server().staff(owner(), userName, permitions);
    }
};
