#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Staff access rights and the views shown when a right is refused.
// A right is a plain device preference named by the right alone: 0 none, 1 only the
// rows this staff member inserted, 2 all rows (yes/no rights use 0 and 1). Owners and
// staff administrators pass every check.
class Access {
public:
    // The 65 rights in the order of their stored JSON form.
    static const QStringList& rights();
    // The table whose row's insert_by_user decides a level-1 check; empty for yes/no rights.
    static QString tableOf(const QString& right);

    static int getValue(const QString& right);
    static void setValue(const QString& right, std::optional<qint64> value);
    static bool isAdmin();
    // True when the logged-in user may not act on record `id` under `right`.
    static bool isDeny(const QString& right, qint64 id);
    static bool isAPI();
    static bool isSMS();
    static bool isONLINE_SHOP();
    static QString getInsertedUserName(const QString& table, qint64 id);
    static void setAllPermitonsDeny();
    // Replaces every right from the account-status reply's JSON object.
    static void prosesOnPermitionsJson(const QString& json);
    // Rights as one JSON object without blanks, in the order of rights(); a right
    // missing from `values` is written as 0.
    static QString permitionsJson(const QHash<QString, int>& values);
    static void noPermissionPopup();

    // Shown in place of a section (a tab, a panel) the user may not see.
    static QWidget* noPermissionUiSmall();
};
