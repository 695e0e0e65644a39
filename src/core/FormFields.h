#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The ordered fields of a form-encoded request. Setting a field that is already there
// replaces its value in place, so it is sent once, where it was first put.
class FormFields {
public:
    using Field = std::pair<QString, QString>;

    void set(const QString& key, const QString& value);
    QString value(const QString& key) const;
    bool contains(const QString& key) const;
    const QList<Field>& items() const { return items_; }
    QStringList keys() const;

    // application/x-www-form-urlencoded, UTF-8; everything but the unreserved
    // characters is percent-encoded (a "+" in a value stays a plus).
    QByteArray encoded() const;

private:
    QList<Field> items_;
};
