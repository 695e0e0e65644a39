/*
 * Runs the save, share, print and preview flows as a user would, answering the dialogs they open.
 * A fixture supplies callbacks that render a fixed three-page document and name its files; each
 * test starts a flow, answers its dialogs in the order they appear, then checks the files written,
 * the dialogs left open and the wait overlay. The flows return while a dialog is still open, so
 * the answers come after the call that started them. Files go to a temporary folder of the test,
 * except shared images, which go to the system's temporary folder.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "kit/FileDialogs.h"
#include "kit/Waiting.h"
#include "kit/print/PrintActions.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintPreview.h"
#include "kit/print/PrintRaster.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/PageFixture.h"
#include "support/PrintToFile.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"
#include "support/SharedFiles.h"

using H = DialogHelpers;

namespace {

const QString kSaveTitle = QStringLiteral("محل ذخیره فایل را انتخاب کنید:");

// A document of three small pages, each holding its number.
PrintDocument threePages()
{
    PrintDocument document{.format = {.width = 200, .height = 300, .margins = {10, 10, 10, 10}}};
    // The margins leave 280 of the 300 points for the body, and each column takes 250 points plus
    // its text. Two never fit together, so each number gets a page of its own.
    for (int p = 1; p <= 3; ++p)
        document.body.append(PrintNode::column({PrintNode::text(QStringLiteral("صفحه %1").arg(p)), PrintNode::space(0, 250)}));
    return document;
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the name offered by the save dialog now open, and gives an empty string when there is
// none. It returns a value, so it can only use the non-fatal EXPECT checks; a missing dialog shows
// up as a wrong name in the caller's comparison. The line edit is looked up by the object name it
// has in Qt's own dialog, which a native one would not have.
QString suggestedName()
{
    QFileDialog* dialog = FileDialogHelpers::openDialog();
    if (dialog == nullptr)
        return {};
    EXPECT_EQ(dialog->windowTitle(), kSaveTitle);
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
}

bool overlayUp()
{
    return Waiting::shared().overlay() != nullptr;
}

class PrintActionsTest : public PageFixture {
protected:
    // A fatal failure here skips the test body, so a broken renderer is reported once as such and
    // not as a puzzling failure in some dialog step. TearDown still runs.
    void SetUp() override
    {
        PageFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(threePagesPdf().isEmpty());
    }
    void TearDown() override
    {
        // Puts the real time back, since a test may have fixed the clock and the next one must not
        // inherit it. Dialogs are closed before the base class takes its turn, so one left by a
        // failed test does not count in the next.
        Clock::reset();
        closeDialogs();
        PageFixture::TearDown();
    }
    static QByteArray threePagesPdf() { return PrintJob::make(threePages()).pdf; }
    // Callers use the result as a temporary that dies at the end of the statement, while the save
    // dialog is still waiting for an answer. Whatever a flow needs later must therefore not hang
    // on the PrintActions object itself. The renderer answers at once with the whole document and
    // ignores the offer to deliver page 1 early.
    PrintActions actions()
    {
        return PrintActions(window().root(),
                            {.render = [](PrintService::Ready ready, PrintService::Ready) { ready(threePagesPdf()); },
                             .format = [] { return std::optional<PageFormat>(threePages().format); },
                             .prefix = [] { return QStringLiteral("Invoice_"); },
                             .jpgName = [] { return QStringLiteral("Invoice_12"); },
                             .shareName = [](int page) {
                                 return page < 2 ? QStringLiteral("Invoice_12.jpg") : QStringLiteral("Invoice_12_%1.jpg").arg(page);
                             }});
    }
    QString at(const QString& name) const { return dir.filePath(name); }
    // Sorted by name and limited to the top folder: a file in a subfolder such as deep/new does
    // not appear.
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PrintActionsTest, PdfSuggestsPrefixAndStampAndWritesOnlyWhatIsChosen)
{
    Clock::set(QDateTime(QDate(2024, 8, 2), QTime(14, 30, 5)));
    // 2 August 2024 is 12 Mordad 1403 in the Persian calendar, hence 14030512, followed by the
    // time as 143005.
    EXPECT_EQ(PrintActions::pdfName(QStringLiteral("Invoice_")), QStringLiteral("Invoice_14030512_143005.pdf"));
    QStringList reported;
    const auto report = [&reported](const QString& path) { reported << path; };

    actions().saveAsPdf(report);
    EXPECT_EQ(suggestedName(), QStringLiteral("Invoice_14030512_143005.pdf"));
    ASSERT_TRUE(FileDialogHelpers::cancel());
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(H::openDialogCount(), 0);
    // A cancel still calls back, exactly once, with an empty path, so a caller can tell that the
    // flow is over.
    EXPECT_EQ(reported, QStringList{QString()});

    // Missing folders are made; the path stands as chosen, with no extension added.
    const QString chosen = at(QStringLiteral("deep/new/receipt"));
    actions().saveAsPdf(report);
    ASSERT_TRUE(FileDialogHelpers::choose(chosen));
    // Rasterizing the file proves that it is a readable PDF with all its pages, not just that
    // something was written.
    EXPECT_EQ(PrintRaster(read(chosen)).pageCount(), 3);
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(reported.last(), chosen);
}

TEST_F(PrintActionsTest, JpgAsksOncePerPageAndStopsQuietlyAtACancel)
{
    struct Case {
        const char* name;
        QStringList answers;  // empty: cancel
        QStringList files;
        bool success;
    };
    // An extension already there is kept in its own case, as in a.JPG, while a bare name such as b
    // gains .jpg. In the second case the file saved before the cancel stays on disk.
    const Case cases[] = {
        {"every page", {"a.JPG", "b", "c.jpg"}, {"a.JPG", "b.jpg", "c.jpg"}, true},
        {"second cancelled", {"first", ""}, {"first.jpg"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the previous case would otherwise turn up in written() and spoil the
        // comparison.
        for (const QString& file : written())
            QFile::remove(at(file));
        actions().saveAsJpg();
        QStringList suggested;
        for (const QString& answer : c.answers) {
            // The overlay has to stay up from one page's dialog to the next, not only while the
            // first is open.
            EXPECT_TRUE(overlayUp());
            suggested << suggestedName();
            ASSERT_TRUE(answer.isEmpty() ? FileDialogHelpers::cancel() : FileDialogHelpers::choose(at(answer)));
        }
        const QStringList names{"Invoice_12.jpg", "Invoice_12_2.jpg", "Invoice_12_3.jpg"};
        // Page 1 carries no number and later pages add theirs. A cancelled run is compared only
        // with as many names as there were dialogs: two in the second case.
        EXPECT_EQ(suggested, names.mid(0, c.answers.size()));
        EXPECT_EQ(written(), c.files);
        EXPECT_FALSE(overlayUp());
        // Only a full run leaves a dialog behind, the success message; a cancel ends without one.
        EXPECT_EQ(H::openDialogCount(), c.success ? 1 : 0);
        if (c.success)
            EXPECT_EQ(H::takeMessage(), QStringLiteral("ذخیره تصویر\nذخیره تصویر با موفقیت انجام شد."));
    }
    // 300 dots per inch: a page of 200 x 300 points.
    const QImage page(at(QStringLiteral("first.jpg")));
    // 200 * 300 / 72 is 833.3, which becomes 833 pixels, and 300 * 300 / 72 is exactly 1250. The
    // file is the one the second case left behind.
    EXPECT_EQ(page.size(), QSize(833, 1250));
}

TEST_F(PrintActionsTest, AFileThatCannotBeWrittenEndsWithAnErrorAndNoSuccess)
{
    // A path under a plain file cannot be made.
    QFile blocker(at(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A parent that is a plain file fails for any user, whereas a folder without write permission
    // would not stop root.
    const QString chosen = at(QStringLiteral("blocker/x"));
    struct Case {
        const char* name;
        std::function<void(const PrintActions&)> start;
    };
    const Case cases[] = {
        {"pdf", [](const PrintActions& a) { a.saveAsPdf(); }},
        {"jpg", [](const PrintActions& a) { a.saveAsJpg(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(actions());
        ASSERT_TRUE(FileDialogHelpers::choose(chosen));
        EXPECT_FALSE(overlayUp());
        ASSERT_EQ(H::openDialogCount(), 1);
        EXPECT_TRUE(H::takeMessage().startsWith(QStringLiteral("خطا\n")));
        // For JPG this also shows that the failure on page 1 ends the run: no dialog for page 2
        // follows.
        EXPECT_EQ(FileDialogHelpers::openDialog(), nullptr);
    }
}

TEST_F(PrintActionsTest, SharingHandsEveryImageAtOnceInPageOrderOrTheChosenPdf)
{
    // Has to exist before the first share(), as it records the lists of paths handed over.
    const SharedFiles shared;
    actions().share();
    EXPECT_EQ(dialogTexts(), (QStringList{"اشتراک گذاری بصورت: ", "فایل تصویری", "فایل PDF"}));
    ASSERT_TRUE(H::tapRow(QStringLiteral("فایل تصویری")));
    const QDir temp(QDir::tempPath());
    const QStringList images{QDir::toNativeSeparators(temp.filePath("Invoice_12.jpg")),
                             QDir::toNativeSeparators(temp.filePath("Invoice_12_2.jpg")),
                             QDir::toNativeSeparators(temp.filePath("Invoice_12_3.jpg"))};
    // One share holding three paths, not three shares of one path each.
    EXPECT_EQ(shared.shares(), QList<QStringList>{images});
    for (const QString& image : images)
        EXPECT_FALSE(QImage(image).isNull()) << image.toStdString();
    EXPECT_EQ(H::openDialogCount(), 0);

    // A cancelled PDF shares nothing and closes the list.
    actions().share();
    ASSERT_TRUE(H::tapRow(QStringLiteral("فایل PDF")));
    ASSERT_TRUE(FileDialogHelpers::cancel());
    // Still only the images from before.
    EXPECT_EQ(shared.shares().size(), 1);
    EXPECT_EQ(H::openDialogCount(), 0);

    actions().share();
    ASSERT_TRUE(H::tapRow(QStringLiteral("فایل PDF")));
    ASSERT_TRUE(FileDialogHelpers::choose(at(QStringLiteral("shared.pdf"))));
    EXPECT_EQ(shared.shares().last(), QStringList{at(QStringLiteral("shared.pdf"))});
    EXPECT_EQ(H::openDialogCount(), 0);
}

TEST_F(PrintActionsTest, PrintingHandsTheServiceAJobNamedDocumentWithEveryPage)
{
    // Must be in place before startPrint(), or the job would not reach this file.
    const PrintToFile printer(at(QStringLiteral("printed.pdf")));
    actions().startPrint();
    EXPECT_EQ(printer.jobs(), QStringList{QStringLiteral("Document")});
    EXPECT_EQ(printer.pageCount(), 3);
}

// The platform's own print dialog: Persian throughout, and a file print offers the page's
// PDF name in the folder saves start in.
TEST_F(PrintActionsTest, ThePrintDialogSpeaksPersianAndOffersTheDocumentsOwnFile)
{
    Clock::set(QDateTime(QDate(2024, 8, 2), QTime(14, 30, 5)));
    actions().startPrint();
    QPrintDialog* dialog = nullptr;
    // The dialog is searched for among the visible top-level widgets while the event loop runs, so
    // the test does not depend on its being open when startPrint() returns.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QPrintDialog*>(widget); found != nullptr && found->isVisible())
                dialog = found;
        return dialog != nullptr;
    }, 2000));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), QDir(FileDialogs::saveFolder()).filePath(QStringLiteral("Invoice_14030512_143005.pdf")));
    // Every caption, title, label, choice and tip, hidden ones included; "PDF" is a name.
    QStringList texts;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        texts << box->title();
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        texts << widget->toolTip();
    // Two Latin letters in a row count as English, so a lone letter such as a unit or an axis
    // passes. PDF is cut out first, which lets a caption mixing it with Persian through.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString& text : texts)
        if (latin.match(QString(text).remove(QStringLiteral("PDF"))).hasMatch())
            english << text;
    // Comparing with an empty list makes a failure print the offending texts.
    EXPECT_EQ(english, QStringList());
    Screenshots::save(dialog, QStringLiteral("print_dialog"));
    dialog->reject();
    TestWindow::settle();
    // The program's window has the keyboard again.
    EXPECT_EQ(QApplication::activeWindow(), window().window());
}

TEST_F(PrintActionsTest, ThePreviewShowsPageOneAloneUntilTheWholeDocumentComesAndAFileGetsOnlyTheWhole)
{
    const PrintOutput whole = PrintJob::make(threePages());
    // Holds back the callback for the whole document, so the test decides when the rendering
    // finishes and can look at the preview in between.
    PrintService::Ready finish;
    QList<bool> offered;  // whether each rendering was offered page 1 alone
    // Plays both kinds of rendering. With a firstPage callback it delivers page 1 and parks ready
    // in finish; without one it hands over the whole document at once. The lambda refers to locals
    // of the test, which must outlive the flows that use it.
    const PrintActions actions(window().root(), {.render = [&](PrintService::Ready ready, PrintService::Ready firstPage) {
                                   offered << bool(firstPage);
                                   if (!firstPage) {
                                       ready(whole.pdf);
                                       return;
                                   }
                                   firstPage(PrintJob::firstPage(whole.pages, QString()));
                                   finish = std::move(ready);
                               }});
    auto* preview = new PrintPreview(window().root());
    preview->resize(400, 600);
    preview->show();
    actions.preview(preview);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->drawnPages() == 1; }, 5000));
    EXPECT_EQ(preview->pageCount(), 0) << "the page count waits for the whole document";
    // Guards the call below: finish is set only if the preview offered to take page 1 alone.
    ASSERT_TRUE(finish);
    finish(whole.pdf);
    EXPECT_EQ(preview->pageCount(), 3);

    const QString chosen = at(QStringLiteral("whole.pdf"));
    actions.saveAsPdf();
    ASSERT_TRUE(FileDialogHelpers::choose(chosen));
    EXPECT_EQ(read(chosen), whole.pdf);
    // The preview asked for page 1 first and the save did not, so a single page can never end up
    // in the chosen file.
    EXPECT_EQ(offered, (QList<bool>{true, false}));
}
