#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QLineEdit;
class QWidget;

// Finds the dialog on top of the page stack, reads its texts and presses its buttons,
// as a user would (real clicks and keys). Texts come back with their markup removed.
class DialogHelpers {
public:
    static QWidget* openDialog();          // the top dialog, or nullptr
    static int openDialogCount();

    static QStringList texts(QWidget* dialog = nullptr);    // every text, in layout order
    static bool hasText(const QString& text, QWidget* dialog = nullptr);  // a text equal to it
    // The texts with their markup, in the order of texts().
    static QStringList markups(QWidget* dialog = nullptr);
    static QStringList buttons(QWidget* dialog = nullptr);  // button captions, in layout order
    static QAbstractButton* button(const QString& caption, QWidget* dialog = nullptr);
    // Clicks the button with that caption; false when there is none.
    static bool press(const QString& caption, QWidget* dialog = nullptr);
    // Taps the row of a list dialog or sheet whose text is that title; false when there is none.
    static bool tapRow(const QString& title, QWidget* dialog = nullptr);
    static void pressEnter(QWidget* dialog = nullptr);
    static void pressEscape(QWidget* dialog = nullptr);
    // The texts of the message on top, one a line, after closing it with "باشه"; empty
    // when no dialog is open.
    static QString takeMessage();
    // Clicks the window outside the dialog box.
    static void tapOutside(QWidget* dialog = nullptr);

    // The entry field with that label (placeholder or accessible name).
    static QLineEdit* field(const QString& label, QWidget* dialog = nullptr);
    // Types the text into the field as key events carrying it (safe for Persian text).
    static void type(QLineEdit* field, const QString& text);

    static QString plain(const QString& markup);
};
