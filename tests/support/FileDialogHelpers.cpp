#include "support/FileDialogHelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "support/TestWindow.h"

QFileDialog* FileDialogHelpers::openDialog()
{
    QFileDialog* found = nullptr;
    (void)QTest::qWaitFor([&found] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    }, 1000);
    return found;
}

bool FileDialogHelpers::choose(const QString& path)
{
    QFileDialog* dialog = openDialog();
    if (dialog == nullptr)
        return false;
    // The path is typed into the name field, as a user would (selectFile leaves a focused field alone).
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr)
        return false;
    name->setText(path);
    // Through the base: the file dialog keeps its own accept protected.
    static_cast<QDialog*>(dialog)->accept();
    TestWindow::settle();
    return true;
}

bool FileDialogHelpers::cancel()
{
    QFileDialog* dialog = openDialog();
    if (dialog == nullptr)
        return false;
    dialog->reject();
    TestWindow::settle();
    return true;
}
