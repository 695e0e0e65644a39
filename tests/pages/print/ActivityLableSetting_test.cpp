/*
 * Drives the label template editor as a user would and compares the stored setting row with what
 * was entered. A test starts from id 0 or puts a row in the table, opens the page through MyNavi's
 * factory, changes inputs, saves with the circular button or Ctrl+S, then reads the row back raw
 * or through MyPaper::read. The table is the shared state: row counts and first() calls hold
 * because no other template row is there when a test starts. A refused save is checked both by its
 * dialog and by the table.
 */
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyText.h"
#include "pages/print/ActivityLableSetting.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// The keys double as object names of the length inputs, so length() finds an input by its key. A
// key without a matching input would give the loop over this list a null pointer.
const QStringList kLengths{"paper_width", "paper_height", "paper_top", "paper_right", "paper_bottom", "paper_left",
                           "lable_width", "lable_height", "lable_top", "lable_right", "lable_bottom", "lable_left"};

class ActivityLableSettingTest : public PageFixture {
protected:
    ActivityLableSetting* openEditor(qint64 settingId)
    {
        return open(static_cast<ActivityLableSetting*>(MyNavi::knownPages().lableSetting(settingId)));
    }
    static MyEditText* length(QWidget* page, const QString& key) { return page->findChild<MyEditText*>(key); }
    // Flips the box instead of setting it, so a second call with the same caption undoes the
    // first. A caption that matches no box changes nothing and reports nothing; the checks on the
    // saved row have to show it.
    static void tick(QWidget* page, const QString& caption)
    {
        for (MyCheckBox* box : page->findChildren<MyCheckBox*>()) {
            if (H::plain(box->caption()->text()) == caption)
                box->toggle();
        }
    }
    static void chooseType(QWidget* page, const QString& type)
    {
        auto* combo = page->findChild<QComboBox*>(QStringLiteral("paperSize"));
        // ASSERT_NE returns from this helper alone, so the calling test goes on after the failure.
        // For a type the combo lacks, findData gives -1, which leaves nothing selected. Settling
        // lets the page show and hide its inputs before the caller looks.
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findData(type));
        TestWindow::settle();
    }
    // Template rows as stored: key, setting_id, value.
    static QList<QVariantList> templates()
    {
        // instr takes the underscores literally, where LIKE would let each stand for any
        // character. Ordering by id keeps first() on the row with the lowest id.
        return DB::queryLists(QStringLiteral("SELECT setting_key, setting_id, setting_value FROM setting "
                                             "WHERE instr(setting_key, 'paper_preset_') > 0 ORDER BY id"));
    }
};

} // namespace

TEST_F(ActivityLableSettingTest, ALabelThatPrintsNothingIsRefusedTheFirstItemTickedSavesTheEmptyForm)
{
    ActivityLableSetting* page = openEditor(0);
    EXPECT_TRUE(H::hasText(QStringLiteral("ساخت قالب چاپ"), page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("lable_setting_new"));
    // The fixed title and the border make no label.
    type(QStringLiteral("عنوان ثابت"), QStringLiteral("فروشگاه"));
    tick(page, QStringLiteral("نمایش حاشیه"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("خطا"), QStringLiteral("لیبل نمیتواند خالی باشد.\nحداقل یکی از موارد زیر را "
                                                                               "انتخاب کنید. اسم کالا، بارکد یا ...")}));
    closeDialogs();
    EXPECT_TRUE(templates().isEmpty());
    EXPECT_EQ(currentPage(), page);

    // Title and border are put back as they were, so the barcode is the one thing changed and it
    // alone must turn the refusal into a save.
    field(QStringLiteral("عنوان ثابت"))->clear();
    tick(page, QStringLiteral("نمایش حاشیه"));
    tick(page, QStringLiteral("نمایش بارکد"));
    pressCircularButton();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_NE(currentPage(), page) << "saved, the editor closes";
    const QList<QVariantList> rows = templates();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().at(0).toString().startsWith(QStringLiteral("paper_preset_")));
    // Starts from the struct's defaults, which are not blank, and clears what the empty form
    // leaves out. lable_width, for one, is 100 when nobody sets it, so without the zeroing loop
    // the two encoded texts would differ.
    MyPaper expected;
    expected.paper_type = QStringLiteral("8cm");
    for (double* length : {&expected.paper_width, &expected.paper_height, &expected.paper_top, &expected.paper_right,
                           &expected.paper_bottom, &expected.paper_left, &expected.lable_width, &expected.lable_height,
                           &expected.lable_top, &expected.lable_right, &expected.lable_bottom, &expected.lable_left})
        *length = 0;
    expected.show_name = expected.barcode_string = expected.price = expected.date = expected.border = false;
    // Compares the encoded text and not single fields, so a value that the editor adds, drops or
    // writes in another form fails here too.
    EXPECT_EQ(rows.first().at(2).toString(), MyPaper::encode({expected}));
}

TEST_F(ActivityLableSettingTest, EditingKeepsTheRowAndSavesHiddenSizesAndFractionsAsTheyWere)
{
    MyPaper stored;
    stored.name = QStringLiteral("قفسه");
    stored.paper_type = QStringLiteral("-1");
    stored.paper_width = 50;
    stored.paper_height = 0;
    stored.lable_top = 2.5;
    stored.repeat = 3;
    stored.date = false;
    const QString key = MyPaper::storeNew(stored);
    const QList<QVariantList> before = templates();
    ASSERT_EQ(before.size(), 1);
    // storeNew gives the key, but the editor is opened by setting_id. Both are kept, since saving
    // must update this row in place and change neither.
    const qint64 id = before.first().at(1).toLongLong();

    ActivityLableSetting* page = openEditor(id);
    MyEditText* width = length(page, QStringLiteral("paper_width"));
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->isVisibleTo(page));
    EXPECT_EQ(length(page, QStringLiteral("lable_top"))->text(), Formater::formater(2.5));
    EXPECT_EQ(page->findChild<MyNumberPicker*>()->value(), 3);
    EXPECT_TRUE(H::hasText(QStringLiteral("* برای نامحدود کردن "), page));
    for (const QString& key : kLengths)
        EXPECT_TRUE(length(page, key)->accessibleName().endsWith(QStringLiteral("(mm)"))) << key.toStdString();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("lable_setting_custom"));

    chooseType(page, QStringLiteral("A4"));
    // isVisibleTo answers for the input within its page, whatever the state of the window around
    // it, so it shows what the choice of paper did.
    EXPECT_FALSE(width->isVisibleTo(page)) << "only the custom paper shows its size";
    EXPECT_FALSE(H::hasText(QStringLiteral("* برای نامحدود کردن "), page));
    ASSERT_TRUE(H::press(QStringLiteral("افقی"), page)) << "sheets offer the orientation";
    field(QStringLiteral("عنوان قالب چاپ"))->clear();
    type(QStringLiteral("عنوان قالب چاپ"), QStringLiteral("قفسه بالا"));
    QTest::keyClick(field(QStringLiteral("عنوان قالب چاپ")), Qt::Key_S, Qt::ControlModifier);
    TestWindow::settle();
    EXPECT_NE(currentPage(), page);

    const QList<QVariantList> after = templates();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().at(0).toString(), key);
    EXPECT_EQ(after.first().at(1).toLongLong(), id);
    const std::optional<MyPaper> saved = MyPaper::read(id).paper;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, QStringLiteral("قفسه بالا"));
    EXPECT_EQ(saved->paper_type, QStringLiteral("A4"));
    EXPECT_EQ(saved->paper_oriation, 1);
    EXPECT_EQ(saved->paper_width, 50) << "hidden, still saved";
    EXPECT_EQ(saved->paper_height, 0);
    EXPECT_EQ(saved->lable_top, 2.5);
    // Nothing in this test sets lable_width: 100 is the default, carried through storing, opening
    // and saving.
    EXPECT_EQ(saved->lable_width, 100);
    EXPECT_EQ(saved->repeat, 3);
}

TEST_F(ActivityLableSettingTest, ARowThatHoldsNoTemplateOpensTheEmptyFormAndIsRepairedBySaving)
{
    // Written straight to the table, because storeNew would encode a readable template. The value
    // breaks off as JSON, so reading it has to fail.
    const qint64 id = DB::insert(Settings::TABLE, {{Settings::SETTING_KEY, "paper_preset_77"}, {Settings::SETTING_VALUE, "{oops"}}, true);
    ASSERT_GT(id, 0);
    ActivityLableSetting* page = openEditor(id);
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nقالب چاپ قابل خواندن نیست."));
    EXPECT_EQ(page->paper().paper_type, QStringLiteral("8cm"));
    EXPECT_TRUE(length(page, QStringLiteral("lable_width"))->text().isEmpty());
    // One item to print is needed here, or the save would be refused like that of an empty label.
    tick(page, QStringLiteral("نمایش اسم کالا"));
    pressCircularButton();
    const QList<QVariantList> rows = templates();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().at(0).toString(), QStringLiteral("paper_preset_77"));
    ASSERT_TRUE(MyPaper::read(id).paper);
    EXPECT_TRUE(MyPaper::read(id).paper->show_name);
}

TEST_F(ActivityLableSettingTest, ValuesPastTheirBoundsAreToldOnOpeningAndRefusedOnSaving)
{
    // As another device may have sent it.
    const QString name(MyPaper::maxText + 50, u'ق');
    // The raw JSON carries a repeat written as text in Persian digits, a negative width and a name
    // 50 letters over the limit. With the limit of 100 that the message gives, 150 letters come
    // out as 100; the width of -5 comes out as 0.
    ASSERT_TRUE(Settings::setString(QStringLiteral("paper_preset_6"),
                                    QStringLiteral(R"([{"name":"%1","paper_type":"-1","repeat":"۱۰۰۰۰۰۰۰",)"
                                                   R"("lable_width":-5,"show_name":"1"}])").arg(name)));
    const qint64 id = templates().first().at(1).toLongLong();
    ActivityLableSetting* page = openEditor(id);
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nمقادیر خارج از محدوده قالب چاپ اصلاح شد:\n"
                                               "اندازه ها و حاشیه ها باید از ۰ تا ۱۰۰۰ میلیمتر باشند.\n"
                                               "تعداد در صفحه حداکثر ۱۰۰۰ است.\nعنوان قالب چاپ حداکثر ۱۰۰ حرف است."));
    EXPECT_EQ(page->paper().name, name.left(MyPaper::maxText));
    EXPECT_EQ(page->paper().repeat, MyPaper::maxRepeat);
    EXPECT_EQ(page->paper().lable_width, 0);

    // The custom height takes five characters: past a metre it is refused and nothing is written.
    const QString before = templates().first().at(2).toString();
    MyEditText* height = length(page, QStringLiteral("paper_height"));
    height->clear();
    // Four digits fit the input, so the refusal comes from the check on saving. The 1000 typed
    // further down is the bound itself and must pass.
    H::type(height, QStringLiteral("5000"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("خطا"), QStringLiteral("اندازه ها و حاشیه ها باید از ۰ تا ۱۰۰۰ میلیمتر باشند.")}));
    closeDialogs();
    EXPECT_EQ(currentPage(), page);
    EXPECT_EQ(templates().first().at(2).toString(), before);

    height->clear();
    H::type(height, QStringLiteral("1000"));
    pressCircularButton();
    EXPECT_NE(currentPage(), page);
    const MyPaperRead saved = MyPaper::read(id);
    ASSERT_TRUE(saved.paper);
    // An empty note means that reading found nothing to correct, so the corrected values were
    // written to the row and not merely shown in the form.
    EXPECT_TRUE(saved.note.isEmpty()) << "saved within bounds";
    EXPECT_EQ(saved.paper->paper_height, 1000);
    EXPECT_EQ(saved.paper->repeat, MyPaper::maxRepeat);
    EXPECT_EQ(saved.paper->name, name.left(MyPaper::maxText));
}
