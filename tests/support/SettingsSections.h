#pragma once

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "core/S.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "support/DialogHelpers.h"
#include "support/SideMenuPath.h"
#include "support/TestWindow.h"

// The sections of the settings page driven as a user drives them.
namespace SettingsSections {

// The section as the user reaches it: the side menu, its settings entry, then the row
// `title` of the settings page.
template <typename Section>
Section* open(TestWindow& window, const QString& title)
{
    QWidget* settings = SideMenuPath::openEntry(window, S::settings());
    EXPECT_NE(settings, nullptr);
    if (settings == nullptr)
        return nullptr;
    EXPECT_TRUE(DialogHelpers::press(title, settings)) << title.toStdString();
    TestWindow::settle();
    auto* section = settings->findChild<Section*>();
    EXPECT_NE(section, nullptr) << title.toStdString();
    return section;
}

// Taps the row whose title, as shown, starts with `title`.
inline void tap(QWidget* section, const QString& title)
{
    for (MyListTile* tile : section->findChildren<MyListTile*>())
        if (tile->text().startsWith(title)) {
            QTest::mouseClick(tile, Qt::LeftButton);
            TestWindow::settle();
            return;
        }
    FAIL() << "no row " << title.toStdString();
}

// The open or save dialog once it shows; nullptr when none came.
inline QFileDialog* fileDialog()
{
    QFileDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        dialog = MyNavi::navi()->window()->findChild<QFileDialog*>();
        return dialog != nullptr && dialog->isVisible();
    }, 5000);
    return shown ? dialog : nullptr;
}

// The path typed into the file dialog's name field, then Enter; an empty path cancels it.
inline void choose(const QString& path)
{
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    if (path.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

} // namespace SettingsSections
