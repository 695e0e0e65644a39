/*
 * Reads and operates the dialogs of the window as a user would, for tests. Functions taking a
 * dialog fall back to the topmost open one when given null, and give an empty or false result, or
 * do nothing, if none is open. Reading goes through a shared search that returns visible widgets
 * in right-to-left layout order, so lists of texts and buttons are stable. Clicks and the Enter
 * and Escape keys let the window settle before returning, so a test can check the outcome at once.
 */
#include "support/DialogHelpers.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "support/TestWindow.h"

namespace {

QWidget* orTop(QWidget* dialog)
{
    return dialog != nullptr ? dialog : DialogHelpers::openDialog();
}

// Widgets of a kind in layout order (top to bottom, then by reading order), visible only.
template <typename T>
QList<T*> visibleIn(QWidget* root)
{
    QList<T*> found;
    if (root == nullptr)
        return found;
    for (T* widget : root->findChildren<T*>()) {
        // Visibility is judged relative to the root, so widgets hidden within the dialog are left
        // out even though they exist.
        if (widget->isVisibleTo(root))
            found.append(widget);
    }
    // On one row a widget at x 200 comes before one at x 50. Only equal y values make a row: a
    // single pixel of difference puts the higher widget first. Widgets at the same point keep the
    // order in which they were found.
    std::stable_sort(found.begin(), found.end(), [root](T* a, T* b) {
        const QPoint pa = a->mapTo(root, QPoint(0, 0));
        const QPoint pb = b->mapTo(root, QPoint(0, 0));
        if (pa.y() != pb.y())
            return pa.y() < pb.y();
        return pa.x() > pb.x();  // right to left
    });
    return found;
}

QString captionOf(QAbstractButton* button)
{
    // A MyBtn is asked for its own caption; other buttons give their text. Markup is removed from
    // both, so tests name the plain words.
    if (auto* mine = qobject_cast<MyBtn*>(button))
        return DialogHelpers::plain(mine->caption());
    return DialogHelpers::plain(button->text());
}

} // namespace

QWidget* DialogHelpers::openDialog()
{
    return MyNavi::navi() != nullptr ? MyNavi::navi()->topDialog() : nullptr;
}

int DialogHelpers::openDialogCount()
{
    return MyNavi::navi() != nullptr ? MyNavi::navi()->dialogs().size() : 0;
}

QString DialogHelpers::plain(const QString& markup)
{
    static const QRegularExpression tags(QStringLiteral("<(//)?(bold|red|small|gold|green|blue)>"));
    return QString(markup).remove(tags);
}

QStringList DialogHelpers::texts(QWidget* dialog)
{
    QStringList result = markups(dialog);
    for (QString& text : result)
        text = plain(text);
    return result;
}

QStringList DialogHelpers::markups(QWidget* dialog)
{
    QStringList result;
    for (QLabel* label : visibleIn<QLabel>(orTop(dialog))) {
        if (qobject_cast<MyBtn*>(label->parentWidget()) != nullptr)
            continue;  // captions are read by buttons()
        // MyText must be tried before the general label case, since it is a label as well. Its
        // text is added even when empty, whereas an empty plain label is dropped.
        if (auto* text = qobject_cast<MyText*>(label))
            result.append(text->text());
        else if (!label->text().isEmpty())
            result.append(label->text());
    }
    return result;
}

bool DialogHelpers::hasText(const QString& text, QWidget* dialog)
{
    // Matches a whole text, not a part of one.
    return texts(dialog).contains(text);
}

QStringList DialogHelpers::buttons(QWidget* dialog)
{
    QStringList result;
    for (QAbstractButton* button : visibleIn<QAbstractButton>(orTop(dialog)))
        result.append(captionOf(button));
    return result;
}

QAbstractButton* DialogHelpers::button(const QString& caption, QWidget* dialog)
{
    for (QAbstractButton* button : visibleIn<QAbstractButton>(orTop(dialog))) {
        if (captionOf(button) == caption)
            return button;
    }
    return nullptr;
}

// True means the button was found and clicked, not that the click had an effect.
bool DialogHelpers::press(const QString& caption, QWidget* dialog)
{
    QAbstractButton* target = button(caption, dialog);
    if (target == nullptr)
        return false;
    QTest::mouseClick(target, Qt::LeftButton);
    TestWindow::settle();
    return true;
}

bool DialogHelpers::tapRow(const QString& title, QWidget* dialog)
{
    QWidget* target = orTop(dialog);
    if (target == nullptr)
        return false;
    for (MyText* text : target->findChildren<MyText*>()) {
        // Compares the whole text without markup and clicks the first match, on the text itself.
        if (plain(text->text()) == title) {
            QTest::mouseClick(text, Qt::LeftButton);
            TestWindow::settle();
            return true;
        }
    }
    return false;
}

void DialogHelpers::pressEnter(QWidget* dialog)
{
    QWidget* target = orTop(dialog);
    if (target == nullptr)
        return;
    // The key goes to the widget that holds the focus within the dialog, as real typing would, or
    // to the dialog itself when none does.
    QWidget* focus = target->focusWidget() != nullptr ? target->focusWidget() : target;
    QTest::keyClick(focus, Qt::Key_Return);
    TestWindow::settle();
}

void DialogHelpers::pressEscape(QWidget* dialog)
{
    QWidget* target = orTop(dialog);
    if (target == nullptr)
        return;
    QWidget* focus = target->focusWidget() != nullptr ? target->focusWidget() : target;
    QTest::keyClick(focus, Qt::Key_Escape);
    TestWindow::settle();
}

void DialogHelpers::tapOutside(QWidget* dialog)
{
    QWidget* target = orTop(dialog);
    if (target == nullptr || target->parentWidget() == nullptr)
        return;
    // The layer behind the box covers the window; its top-left corner is outside any box.
    QTest::mouseClick(target->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    TestWindow::settle();
}

QString DialogHelpers::takeMessage()
{
    if (openDialog() == nullptr)
        return {};
    // The texts are read before the button is pressed, because pressing may close the dialog. A
    // dialog without that button stays open.
    const QString text = texts().join(QLatin1Char('\n'));
    press(QStringLiteral("باشه"));
    return text;
}

// The label may be either the placeholder or the accessible name and must match in full; the first
// field in layout order wins.
QLineEdit* DialogHelpers::field(const QString& label, QWidget* dialog)
{
    for (QLineEdit* edit : visibleIn<QLineEdit>(orTop(dialog))) {
        if (edit->placeholderText() == label || edit->accessibleName() == label)
            return edit;
    }
    return nullptr;
}

void DialogHelpers::type(QLineEdit* field, const QString& text)
{
    if (field == nullptr)
        return;
    field->setFocus();
    for (const QChar c : text) {
        // Key code 0 leaves the character to the event's text, so letters such as Persian ones
        // need no key constant. The field is not emptied first, and nothing settles afterwards,
        // unlike after the clicks.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
}
