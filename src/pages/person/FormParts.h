#pragma once

#include <QString>

class MyEditText;
class QWidget;
struct MyEditTextOptions;

// Pieces the person pages' forms share.
class FormParts {
public:
    // A field labelled `label`, also as its accessible name, that leaves the keyboard
    // where it is when the page opens.
    static MyEditText* field(const QString& label, MyEditTextOptions options);
    static MyEditText* field(const QString& label);
    // The widget in the middle of a full-width row.
    static QWidget* centred(QWidget* widget);
    // The widget at the start of a full-width row, as a text would stand.
    static QWidget* atStart(QWidget* widget);
};
