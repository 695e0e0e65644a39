#pragma once

#include <QList>
#include <QString>

#include "kit/ServerRead.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The maker's messages to the account, read from the server each time the page opens.
// Listing a message marks it read on this device for the logged-in user name, and the
// unread count the dashboard shows goes to 0. Both live in the device preferences.
class ActivityMessage : public ListPage {
    Q_OBJECT
public:
    struct Message {
        qint64 id = 0;
        QString title;
        QString message;
        QString dateTime;  // the server's Gregorian date and time
    };

    explicit ActivityMessage(QWidget* parent = nullptr);

    // Asks the server which messages there are and stores how many are not yet read on
    // this device; a failed request leaves the stored count.
    static void checkNewMessage();

    bool loaded() const { return server_.loaded(); }
    bool offline() const { return server_.offline(); }
    const QList<Message>& messages() const { return arrayAll_; }

protected:
    void load() override;
    // The loading or try-again view until the messages are in.
    QWidget* frame() override;
    bool isEmpty() const override { return arrayAll_.isEmpty(); }

private:
    void readData();
    QWidget* card(int index) const;

    ServerRead server_;
    // The flagged returns and persons are brought up to date once, when the page opens.
    bool recomputed_ = false;
    QList<Message> arrayAll_;
    MemoryListModel* model_;
};
