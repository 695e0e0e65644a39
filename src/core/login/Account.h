#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One account saved on the device, so the user can switch to it without its password.
class Account {
public:
    QString userName;
    QString storeName;
    QString pass;
    QString shop_code;
    QString token;
    bool isMarketer = false;

    QJsonObject toMap() const;
    // Missing or null texts read as "", a missing or null isMarketer as no.
    static Account fromJson(const QJsonObject& json);
    // Compact JSON array, members of each object in field order.
    static QString encode(const QList<Account>& accounts);
    // Anything that is not a JSON array gives no accounts; entries that are not
    // objects are skipped.
    static QList<Account> decode(const QString& text);
    // A text as it stands between the quotes of a member in the encoded list.
    static QString jsonText(const QString& text);

    bool operator==(const Account&) const = default;
};
