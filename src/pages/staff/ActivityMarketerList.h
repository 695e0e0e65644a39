#pragma once

#include <QList>
#include <QString>

#include "kit/ServerRead.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The account's staff members as the maker's server holds them, read each time the page
// opens and after the editor opened from a card or the add button closes. From here a
// member is added or edited, and their transactions and recent activity are looked at.
class ActivityMarketerList : public ListPage {
    Q_OBJECT
public:
    struct Struct {
        qint64 id = 0;
        QString userName;
        QString name;
        QString lastSeen;  // Jalali, or " - "
    };

    explicit ActivityMarketerList(QWidget* parent = nullptr);

    bool loaded() const { return server_.loaded(); }
    bool offline() const { return server_.offline(); }
    const QList<Struct>& rows() const { return arrayAll_; }

    // The row menu of a member.
    void openMenu(int index);
    // The editor of a member (0: a new one), reading again when it closes.
    void openEditor(qint64 id);

protected:
    void load() override;
    // The try-again or loading view until the staff are in.
    QWidget* frame() override;
    bool isEmpty() const override { return arrayAll_.isEmpty(); }

private:
    void readData();
    QWidget* card(int index);

    ServerRead server_;
    // The flagged returns and persons are brought up to date once, when the page opens.
    bool recomputed_ = false;
    QList<Struct> arrayAll_;
    MemoryListModel* model_;
};
