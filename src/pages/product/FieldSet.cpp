/*
 * Keeps a form's edit fields in a hash, so that they can be read, filled and relabelled by name.
 * Each field also goes to the frame host's kept list, which carries it over when the drawing is
 * swapped. The lookups use the result unchecked, and an unknown name yields null, so a field must
 * be added before its name is used.
 */
#include "pages/product/FieldSet.h"

#include <QSignalBlocker>

#include "core/Test.h"
#include "data/Formater.h"
#include "kit/MyEditText.h"
#include "pages/product/FrameHost.h"
#include "pages/product/ProductUi.h"

FieldSet::FieldSet(FrameHost* host)
    : host_(host)
{
}

MyEditText* FieldSet::add(const QString& name, const QString& label, MyEditTextOptions options)
{
    MyEditText* made = ProductUi::field(label, std::move(options));
    insert(name, made);
    return made;
}

void FieldSet::insert(const QString& name, MyEditText* field)
{
    fields_.insert(name, field);
    host_->keep(field);
}

QString FieldSet::text(const QString& name) const
{
    return field(name)->text();
}

double FieldSet::value(const QString& name) const
{
    return Test::tDouble(field(name)->text());
}

void FieldSet::fill(const QList<std::pair<QString, QString>>& texts)
{
    for (const auto& [name, text] : texts) {
        // Lives to the end of this pass, so the field's signals stay blocked while its text is
        // set.
        const QSignalBlocker quiet(field(name));
        field(name)->setText(text);
    }
}

void FieldSet::fillNumbers(const QList<std::pair<QString, double>>& numbers)
{
    for (const auto& [name, number] : numbers) {
        const QSignalBlocker quiet(field(name));
        field(name)->setText(Formater::formater(number));
    }
}

void FieldSet::relabel(const QString& name, const QString& label)
{
    field(name)->setLabelText(label);
    field(name)->setAccessibleName(label);
}
