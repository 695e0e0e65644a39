/*
 * Builds labelled edit fields for a page and reads or writes them by name. The PageBody carries
 * each field from drawing to drawing, while the hash holds just a pointer for lookup. A name must
 * be added before it is read, filled or relabelled: an unknown one looks up as null, which those
 * methods dereference.
 */
#include "kit/PageForm.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "core/Test.h"
#include "data/Formater.h"
#include "kit/MyEditText.h"
#include "kit/PageBody.h"

PageForm::PageForm(PageBody* body)
    : body_(body)
{
}

MyEditText* PageForm::field(const QString& label, MyEditTextOptions options)
{
    options.labelText = label;
    auto* edit = body_->keep(new MyEditText(QString(), options));
    edit->setAccessibleName(label);
    return edit;
}

MyEditText* PageForm::field(const QString& label)
{
    return field(label, MyEditTextOptions{});
}

MyEditText* PageForm::add(const QString& name, const QString& label, MyEditTextOptions options)
{
    MyEditText* made = field(label, std::move(options));
    insert(name, made);
    return made;
}

void PageForm::insert(const QString& name, MyEditText* field)
{
    // A field from add() is already kept by field(); keep() skips one it has. Reusing a name
    // redirects it to the later field, and the earlier stays kept.
    named_.insert(name, body_->keep(field));
}

QString PageForm::text(const QString& name) const
{
    return named(name)->text();
}

double PageForm::value(const QString& name) const
{
    return Test::tDouble(named(name)->text());
}

void PageForm::fill(const QList<std::pair<QString, QString>>& texts)
{
    for (const auto& [name, text] : texts) {
        // Lasts until the end of this pass, so the field's own signals stay silent during setText.
        const QSignalBlocker quiet(named(name));
        named(name)->setText(text);
    }
}

void PageForm::fillNumbers(const QList<std::pair<QString, double>>& numbers)
{
    for (const auto& [name, number] : numbers) {
        const QSignalBlocker quiet(named(name));
        named(name)->setText(Formater::formater(number));
    }
}

void PageForm::relabel(const QString& name, const QString& label)
{
    named(name)->setLabelText(label);
    named(name)->setAccessibleName(label);
}

QWidget* PageForm::centred(QWidget* widget)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The alignment leaves the widget at its preferred width instead of stretching it across the
    // row.
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    return row;
}

QWidget* PageForm::atStart(QWidget* widget)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}
