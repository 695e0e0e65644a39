#pragma once

#include <QList>
#include <QString>

#include "kit/ServerRead.h"
#include "kit/list/RowsPage.h"

// A staff member as the maker's server lists them.
struct StaffMember {
    qint64 id = 0;
    QString userName;
    QString name;
    QString lastSeen;  // Jalali, or " - "
};

// The account's staff members as the maker's server holds them, read each time the page
// opens and after the editor opened from a card or the add button closes. From here a
// member is added or edited, and their transactions and recent activity are looked at.
class ActivityMarketerList : public RowsPage<StaffMember> {
    Q_OBJECT
public:
    explicit ActivityMarketerList(QWidget* parent = nullptr);

    bool loaded() const { return server_.loaded(); }
    bool offline() const { return server_.offline(); }
    const QList<StaffMember>& rows() const { return arrayAll(); }

    // The row menu of a member.
    void openMenu(const StaffMember& member);
    // The editor of a member (0: a new one), reading again when it closes.
    void openEditor(qint64 id);

protected:
    void load() override;
    // The try-again or loading view until the staff are in.
    QWidget* frame() override;
    QWidget* buildRow(const StaffMember& member) override;

private:
    void readData();

    ServerRead server_;
    // The flagged returns and persons are brought up to date once, when the page opens.
    bool recomputed_ = false;
};
