#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

class FrameHost;
class MyEditText;
struct MyEditTextOptions;

// The named edit fields of a product or SKU form ("edtName", "edtBuyPrice" …): made once,
// kept through the page's drawings.
class FieldSet {
public:
    explicit FieldSet(FrameHost* host);

    MyEditText* add(const QString& name, const QString& label, MyEditTextOptions options);
    void insert(const QString& name, MyEditText* field);
    MyEditText* field(const QString& name) const { return fields_.value(name); }
    QString text(const QString& name) const;
    double value(const QString& name) const;

    // Fills fields as stored, and numbers in their shown form, without their change reactions.
    void fill(const QList<std::pair<QString, QString>>& texts);
    void fillNumbers(const QList<std::pair<QString, double>>& numbers);
    // A new caption, also as the accessible name.
    void relabel(const QString& name, const QString& label);

private:
    FrameHost* host_;
    QHash<QString, MyEditText*> fields_;
};
