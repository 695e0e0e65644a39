#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

class MyEditText;
class PageBody;
class QWidget;
struct MyEditTextOptions;

// The edit fields of a page's form, each labelled (the label is also its accessible name)
// and kept by the page through its drawings. Fields a page fills and reads by name
// ("edtName", "edtBuyPrice" …) are added under that name.
class PageForm {
public:
    explicit PageForm(PageBody* body);

    MyEditText* field(const QString& label, MyEditTextOptions options);
    MyEditText* field(const QString& label);
    MyEditText* add(const QString& name, const QString& label, MyEditTextOptions options);
    void insert(const QString& name, MyEditText* field);
    MyEditText* named(const QString& name) const { return named_.value(name); }
    QString text(const QString& name) const;
    double value(const QString& name) const;

    // Fills fields as stored, and numbers in their shown form, without their change reactions.
    void fill(const QList<std::pair<QString, QString>>& texts);
    void fillNumbers(const QList<std::pair<QString, double>>& numbers);
    // A new caption, also as the accessible name.
    void relabel(const QString& name, const QString& label);

    // The widget in the middle of a full-width row.
    static QWidget* centred(QWidget* widget);
    // The widget at the start of a full-width row, as a text would stand.
    static QWidget* atStart(QWidget* widget);

private:
    PageBody* body_;
    QHash<QString, MyEditText*> named_;
};
