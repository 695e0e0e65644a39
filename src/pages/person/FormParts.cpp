/*
 * Builds the small widgets that forms are put together from: a labelled field and rows that place
 * one widget.
 */
#include "pages/person/FormParts.h"

#include <QHBoxLayout>

#include "kit/MyEditText.h"

MyEditText* FormParts::field(const QString& label, MyEditTextOptions options)
{
    // These two settings override whatever the caller passed; options is a copy, so the caller's
    // own object keeps its values.
    options.labelText = label;
    options.autoFocus = false;
    auto* edit = new MyEditText(QString(), options);
    edit->setAccessibleName(label);
    return edit;
}

MyEditText* FormParts::field(const QString& label)
{
    return field(label, MyEditTextOptions{});
}

QWidget* FormParts::centred(QWidget* widget)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    return row;
}

QWidget* FormParts::atStart(QWidget* widget)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    // The stretch takes the leftover width, so the widget stays at the start.
    layout->addStretch(1);
    return row;
}
