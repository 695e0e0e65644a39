/*
 * Runs the crop page from opening to closing on generated pictures. A test pushes a MyCrop2 onto
 * the window's stack, waits until the editor holds the decoded picture, clicks buttons by object
 * name and waits for the page to be destroyed; only then does it look at the results. The name
 * given to the page decides the outcome: a record path yields a JPEG at Img::cropPath() and its
 * path as result, while "logo", "stamp" and "sign" yield PNG bytes that are also stored in the
 * settings.
 */
#include <QBuffer>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "data/utils/Img.h"
#include "data/utils/LogoUtils.h"
#include "kit/MyBtn.h"
#include "kit/MyCrop2.h"
#include "kit/MyNavi.h"
#include "kit/image_editor/CropTool.h"
#include "kit/image_editor/ImageEditor.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestPictures.h"
#include "support/TestWindow.h"

namespace {

class MyCrop2Test : public AccountFixture {
protected:
    // Gathers the results of all pages opened in one test, so a loop has to clear it per round.
    // The page callbacks hold a pointer to this fixture, which outlives the TestWindow local to
    // each test body.
    QList<MyCrop2::Result> results;

    // Guarded: a page that fails closes itself as soon as it runs.
    QPointer<MyCrop2> open(TestWindow& w, const QString& name, const QByteArray& bytes)
    {
        // The QPointer turns null when the page is destroyed, and the tests use that as the sign
        // that it has closed.
        QPointer<MyCrop2> page = new MyCrop2(name, bytes, [this](const MyCrop2::Result& result) { results.append(result); });
        w.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // The picture arrives some time after opening, so this polls for up to 10 seconds. For a page
    // that closed itself the condition stays false, and the result is false after the full wait.
    static bool ready(const QPointer<MyCrop2>& page)
    {
        return QTest::qWaitFor([&] { return page && !page->editor()->picture().isNull(); }, 10000);
    }

    static void press(QWidget* page, const QString& key)
    {
        auto* button = page->findChild<QAbstractButton*>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        // Checked before the click, because a disabled button would swallow it and the test would
        // fail later at a less telling place. A failed assertion leaves only this helper, not the
        // test.
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }

    // Opens the page, confirms the editor at once and waits until the page has gone.
    void cropAsIs(TestWindow& w, const QString& name, const QByteArray& bytes)
    {
        QPointer<MyCrop2> page = open(w, name, bytes);
        ASSERT_TRUE(ready(page));
        press(page, QStringLiteral("editorDone"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page == nullptr; }, 20000));
    }

    // A missing or unreadable file gives a null image of size 0 by 0, which matches no expected
    // size.
    static QImage fileImage(const QString& path, QByteArray* format = nullptr)
    {
        QImageReader reader(path);
        // Asked before read(), while the reader is still at the start of the file.
        if (format != nullptr)
            *format = reader.format();
        return reader.read();
    }
};

TEST_F(MyCrop2Test, RecordPicturesAreShrunkToTheirLargestSideAsJpeg)
{
    struct Case {
        QSize from;
        QSize to;
    };
    // The largest side is limited to 1000 and the other follows: 4000 by 3000 is divided by 4, and
    // 1001 by 400 gives 399.6, rounded to 400. A side of exactly 1000 and smaller pictures stay as
    // they are, so nothing is enlarged.
    const Case cases[] = {{{4000, 3000}, {1000, 750}}, {{1000, 400}, {1000, 400}}, {{1001, 400}, {1000, 400}},
                          {{300, 200}, {300, 200}}};
    TestWindow w;
    for (const Case& c : cases) {
        results.clear();
        cropAsIs(w, Img::imagePath(QStringLiteral("product_"), 5), TestPictures::encoded(c.from, "JPEG"));
        ASSERT_EQ(results.size(), 1);
        ASSERT_TRUE(std::holds_alternative<QString>(results.first()));
        // The result names the waiting crop file, not the record path passed in; that one is
        // filled later by Img::saveImage().
        EXPECT_EQ(std::get<QString>(results.first()), Img::cropPath());
        QByteArray format;
        EXPECT_EQ(fileImage(Img::cropPath(), &format).size(), c.to) << c.from.width();
        EXPECT_EQ(format, "jpeg");
        EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
        EXPECT_EQ(w.navi()->currentPage(), w.root());
    }
}

TEST_F(MyCrop2Test, LogoAndStampAreStoredAsPngInTheSettings)
{
    TestWindow w;
    cropAsIs(w, QStringLiteral("logo"), TestPictures::encoded({2000, 1000}));
    ASSERT_EQ(results.size(), 1);
    // std::get throws if the variant holds a path instead, which fails the test.
    const QByteArray png = std::get<QByteArray>(results.first());
    // Here the largest side is limited to 350: 2000 by 1000 is scaled by 0.175 to 350 by 175.
    EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(350, 175));
    EXPECT_EQ(Settings::getString(QStringLiteral("logo"), {}), QString::fromLatin1(png.toBase64()));
    // A missing logo becomes empty bytes and thus a null image, so it shows up as a wrong size.
    EXPECT_EQ(QImage::fromData(LogoUtils::getLogo().value_or(QByteArray())).size(), QSize(350, 175));
    EXPECT_FALSE(QFile::exists(Img::cropPath()));

    cropAsIs(w, QStringLiteral("stamp"), TestPictures::encoded({700, 700}));
    EXPECT_EQ(QImage::fromData(LogoUtils::getStamp().value_or(QByteArray())).size(), QSize(350, 350));
    cropAsIs(w, QStringLiteral("sign"), TestPictures::encoded({300, 200}));
    EXPECT_EQ(QImage::fromData(LogoUtils::getSign().value_or(QByteArray())).size(), QSize(300, 200));
    // Storing the stamp and the sign must not have touched the logo.
    EXPECT_EQ(QImage::fromData(LogoUtils::getLogo().value_or(QByteArray())).size(), QSize(350, 175));
}

TEST_F(MyCrop2Test, OnlyTheLastCropWaits)
{
    TestWindow w;
    const QString target = Img::imagePath(QStringLiteral("person_"), 9);
    cropAsIs(w, target, TestPictures::encoded({800, 600}));
    // Both crops go to the same waiting file, so the second replaces the first even before
    // anything is saved.
    cropAsIs(w, target, TestPictures::encoded({500, 500}));
    EXPECT_EQ(fileImage(Img::cropPath()).size(), QSize(500, 500));
    Img::saveImage({.path = Img::cropPath(), .changed = true}, QStringLiteral("person_"), 9);
    EXPECT_EQ(fileImage(target).size(), QSize(500, 500));
    // Saving uses up the waiting file: the picture is now at the record path and no longer at
    // cropPath().
    EXPECT_FALSE(QFile::exists(Img::cropPath()));

    // A crop that was not saved is gone as soon as another crop page opens.
    cropAsIs(w, target, TestPictures::encoded({400, 300}));
    ASSERT_TRUE(QFile::exists(Img::cropPath()));
    QPointer<MyCrop2> page = open(w, target, TestPictures::encoded({100, 100}));
    // Checked before the editor is confirmed or left, so it is the opening itself that removes the
    // old file.
    EXPECT_FALSE(QFile::exists(Img::cropPath()));
    ASSERT_TRUE(ready(page));
    page->editor()->leave();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("تأیید")));
    TestWindow::settle();
    EXPECT_EQ(page, nullptr);
    // The three confirmed crops gave one result each; the fourth page was left and added none.
    EXPECT_EQ(results.size(), 3) << "leaving hands nothing back";
}

TEST_F(MyCrop2Test, EditorCropsRotatesUndoesAndLeavesWithNothing)
{
    TestWindow w;
    QPointer<MyCrop2> page = open(w, Img::imagePath(QStringLiteral("product_"), 1), TestPictures::encoded({400, 300}));
    ASSERT_TRUE(ready(page));
    ImageEditor* editor = page->editor();
    EXPECT_EQ(editor->picture().size(), QSize(400, 300));

    // The key contains the Persian text of the tool, so it has to match character for character.
    press(page, QStringLiteral("tool_برش / چرخش"));
    press(page, QStringLiteral("cropRatio"));
    // The largest square within 400 by 300 has a side of 300.
    press(page, QStringLiteral("ratio_1*1"));
    press(page, QStringLiteral("toolApply"));
    EXPECT_EQ(editor->picture().size(), QSize(300, 300));

    press(page, QStringLiteral("tool_برش / چرخش"));
    // No press on "cropRatio" this time: the ratio buttons are expected to be visible already,
    // which press() asserts.
    press(page, QStringLiteral("ratio_16*9"));
    press(page, QStringLiteral("cropRotate"));
    press(page, QStringLiteral("toolApply"));
    // Turning a square changes no size, and the frame keeps 16 to 9 after the turn: 300 * 9 / 16 =
    // 168.75, rounded to 169.
    EXPECT_EQ(editor->picture().size(), QSize(300, 169));
    press(page, QStringLiteral("tool_برش / چرخش"));
    press(page, QStringLiteral("cropRotate"));
    press(page, QStringLiteral("toolApply"));
    // No ratio was chosen in this round, so the quarter turn merely swaps the sides.
    EXPECT_EQ(editor->picture().size(), QSize(169, 300));

    // The sizes so far are 400x300, 300x300, 300x169 and 169x300. One undo goes back to 300x169,
    // two more reach the original, and a redo steps forward to 300x300.
    press(page, QStringLiteral("editorUndo"));
    EXPECT_EQ(editor->picture().size(), QSize(300, 169));
    press(page, QStringLiteral("editorUndo"));
    press(page, QStringLiteral("editorUndo"));
    EXPECT_EQ(editor->picture().size(), QSize(400, 300));
    press(page, QStringLiteral("editorRedo"));
    EXPECT_EQ(editor->picture().size(), QSize(300, 300));

    // Leaving asks first; "انصراف" stays, "تأیید" leaves with nothing.
    press(page, QStringLiteral("editorLeave"));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خروج از ویرایشگر تصویر؟")));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("انصراف")));
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), page);
    press(page, QStringLiteral("editorLeave"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("تأیید")));
    TestWindow::settle();
    EXPECT_EQ(page, nullptr);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(QFile::exists(Img::cropPath()));
}

TEST_F(MyCrop2Test, UnreadableOrOversizedPicturesShowAnErrorAndKeepTheLogo)
{
    TestWindow w;
    // A known text is stored first, so the checks below can tell that a failed crop left the logo
    // setting untouched.
    LogoUtils::setLogo(QStringLiteral("b2xk"));
    const int limit = QImageReader::allocationLimit();
    // The allocation limit belongs to the whole process, so the guard restores it even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    struct Case {
        const char* label;
        QByteArray bytes;
        int limitMb;
    };
    // The limit is in megabytes. A 1200 by 1000 picture needs about 4.8 MB at four bytes a pixel,
    // so with a limit of 1 a valid picture is refused; the corrupt one fails under the normal
    // limit.
    const Case cases[] = {{"corrupt", QByteArrayLiteral("\x89PNG not really a picture"), limit},
                          {"oversized", TestPictures::encoded({1200, 1000}), 1}};
    for (const Case& c : cases) {
        QImageReader::setAllocationLimit(c.limitMb);
        QPointer<MyCrop2> page = open(w, QStringLiteral("logo"), c.bytes);
        // The page closes itself on failure, so this waits for it to vanish rather than for a
        // picture.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page == nullptr; }, 10000)) << c.label;
        TestWindow::settle();
        EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خطا"))) << c.label;
        // The dialog has to go before the next round, whose check for the same text could
        // otherwise be met by this one.
        DialogHelpers::press(QStringLiteral("باشه"));
        TestWindow::settle();
        EXPECT_TRUE(results.isEmpty()) << c.label;
        EXPECT_EQ(Settings::getString(QStringLiteral("logo"), {}), QStringLiteral("b2xk")) << c.label;
        EXPECT_EQ(w.navi()->currentPage(), w.root());
    }
}

TEST_F(MyCrop2Test, AResultThatCannotBeWrittenShowsAnError)
{
    TestWindow w;
    // A folder where "crop.jpg" should go: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(Img::cropPath()));
    QPointer<MyCrop2> page = open(w, Img::imagePath(QStringLiteral("product_"), 2), TestPictures::encoded({200, 100}));
    ASSERT_TRUE(ready(page));
    press(page, QStringLiteral("editorDone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page == nullptr; }, 10000));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خطا")));
    // The page closes on a failed write as well, but the callback must not run, since no new file
    // exists for its path to name.
    EXPECT_TRUE(results.isEmpty());
}

} // namespace
