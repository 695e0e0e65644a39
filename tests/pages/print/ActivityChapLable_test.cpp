/*
 * Drives the label printing page through its real windows: choosing, making and editing a
 * template, picking the products again and stepping through a long print job. The fixture seeds
 * two products and keeps their keys; openLabels() opens the page with whatever the list holds at
 * that moment. A chosen template is a row of the setting table, and its id is remembered in a
 * preference of the logged-in user, which the next page reads as it opens. Previews are built in
 * the background, so the tests wait for the expected page count before going on.
 */
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "kit/MyAppBar.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/print/PrintPreview.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/print/ActivityChapLable.h"
#include "pages/print/ActivityLableSetting.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

using H = DialogHelpers;

namespace {

class ActivityChapLableTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        keys = {Product::productKey(StockSeed::product({{Product::NAME, QStringLiteral("دفتر")}, {Product::BAR_CODE, "6260123456789"}})),
                Product::productKey(StockSeed::product({{Product::NAME, QStringLiteral("مداد")}}))};
    }
    // The keys are read at the time of the call, so a test that wants more products has to append
    // them first.
    ActivityChapLable* openLabels()
    {
        return open(static_cast<ActivityChapLable*>(MyNavi::knownPages().chapLable(keys)));
    }
    // Waits up to 30 seconds for the preview to reach exactly the given number of pages, and
    // returns false if it doesn't.
    static bool previewed(QWidget* page, int pages = 1)
    {
        auto* preview = page->findChild<PrintPreview*>();
        // A hundred sheets take a while under the sanitizers.
        return QTest::qWaitFor([preview, pages] { return preview->pageCount() == pages; }, 30000);
    }
    // The preference is kept per user through Login::userKey. 0 stands for no choice made, the
    // same id the default template has.
    static qint64 chosen()
    {
        return MyPreferences::getPrefrences().getInt(Login::userKey(ActivityChapLable::chosenKey)).value_or(0);
    }
    // Stores a template and returns the id of its row. storeNew gives back the setting key, which
    // is why the id has to be looked up.
    static qint64 stored(const QString& name)
    {
        MyPaper paper;
        paper.name = name;
        paper.paper_type = QStringLiteral("8cm");
        const QString key = MyPaper::storeNew(paper);
        return DB::value(QStringLiteral("SELECT setting_id FROM setting WHERE setting_key = ?"), {key}).toLongLong();
    }
    QStringList keys;
};

} // namespace

TEST_F(ActivityChapLableTest, ATemplateMadeFromThePickerIsChosenRememberedAndEditedFromThePage)
{
    ActivityChapLable* page = openLabels();
    EXPECT_TRUE(H::hasText(QStringLiteral("چاپ لیبل کالا"), page));
    EXPECT_EQ(page->paper().id, 0) << "the default template";
    const QStringList buttons = H::buttons(page);
    EXPECT_TRUE(buttons.contains(QStringLiteral("کالای انتخاب شده: 2 مورد")));
    // With the default template no button names a chosen one; that caption appears only after a
    // choice.
    EXPECT_FALSE(std::any_of(buttons.begin(), buttons.end(), [](const QString& b) { return b.startsWith(QStringLiteral("قالب انتخاب شده: ")); }));
    for (const QString& caption : {QStringLiteral("اشتراک گذاری"), QStringLiteral("ذخیره PDF"), QStringLiteral("چاپ (Ctrl+P) ")})
        EXPECT_TRUE(buttons.contains(caption)) << caption.toStdString();
    ASSERT_TRUE(previewed(page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("chap_lable_default"));

    ASSERT_TRUE(H::press(QStringLiteral("انتخاب قالب چاپ"), page));
    auto* picker = top<ActivitySelect>();
    ASSERT_NE(picker, nullptr);
    auto* add = picker->appBar()->findChild<QAbstractButton*>(QStringLiteral("selectAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), QStringLiteral("ثبت قالب جدید"));
    QTest::mouseClick(add, Qt::LeftButton);
    TestWindow::settle();
    auto* editor = top<ActivityLableSetting>();
    ASSERT_NE(editor, nullptr);
    type(QStringLiteral("عنوان قالب چاپ"), QStringLiteral("رول"));
    for (MyCheckBox* box : editor->findChildren<MyCheckBox*>())
        if (H::plain(box->caption()->text()) == QStringLiteral("نمایش اسم کالا"))
            box->toggle();
    // This typing and the toggle above change the new template's fields, while the paper type is
    // left alone. The 8cm checked after the choice is therefore what the editor starts with.
    H::type(editor->findChild<MyEditText*>(QStringLiteral("lable_width")), QStringLiteral("60"));
    pressCircularButton();
    // Saving closes the editor and returns to the picker, not to the label page, so the new
    // template still has to be chosen there.
    ASSERT_EQ(currentPage(), picker);
    // The row is found by its key prefix because the editor doesn't hand its id to the test. This
    // relies on no other template being stored.
    const qint64 id = DB::value(QStringLiteral("SELECT setting_id FROM setting WHERE instr(setting_key, 'paper_preset_') > 0")).toLongLong();
    ASSERT_GT(id, 0);
    choose({id});
    ASSERT_EQ(currentPage(), page);
    EXPECT_EQ(page->paper().id, id);
    EXPECT_EQ(page->paper().paper_type, QStringLiteral("8cm"));
    EXPECT_EQ(chosen(), id);
    // The press proves two things: the button carries the template's name, and pressing it opens
    // the editor for that template.
    ASSERT_TRUE(H::press(QStringLiteral("قالب انتخاب شده: رول"), page));
    ASSERT_TRUE(previewed(page));

    // Edited from the page, the template is read again as the editor closes.
    auto* again = top<ActivityLableSetting>();
    ASSERT_NE(again, nullptr);
    field(QStringLiteral("عنوان قالب چاپ"))->clear();
    type(QStringLiteral("عنوان قالب چاپ"), QStringLiteral("رول باریک"));
    pressCircularButton();
    ASSERT_EQ(currentPage(), page);
    // The page's paper and its button caption are waited for separately, because the template is
    // read again after the editor has closed.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->paper().name == QStringLiteral("رول باریک"); }));
    EXPECT_TRUE(QTest::qWaitFor([page] { return H::buttons(page).contains(QStringLiteral("قالب انتخاب شده: رول باریک")); }));
    ASSERT_TRUE(previewed(page));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("chap_lable_roll"));
}

TEST_F(ActivityChapLableTest, TheChosenTemplateOpensTheNextPageUntilItsRowIsRemoved)
{
    const qint64 shelf = stored(QStringLiteral("قفسه"));
    const qint64 other = stored(QStringLiteral("دیگر"));
    ActivityChapLable* page = openLabels();
    ASSERT_TRUE(H::press(QStringLiteral("انتخاب قالب چاپ"), page));
    choose({shelf});
    EXPECT_EQ(chosen(), shelf);
    // The first page is closed before the next is opened, so the template can only come back
    // through the stored preference.
    window().navi()->closePage(page);
    TestWindow::settle();

    ActivityChapLable* reopened = openLabels();
    EXPECT_EQ(reopened->paper().id, shelf);
    EXPECT_EQ(reopened->paper().name, QStringLiteral("قفسه"));
    window().navi()->closePage(reopened);
    TestWindow::settle();

    // Removal is a flag on the row, so the preference still holds an id that exists. The page must
    // notice the flag and fall back to the default A4 template.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE setting SET remove = 1 WHERE setting_id = ?"), {shelf}));
    ActivityChapLable* fallback = openLabels();
    EXPECT_EQ(fallback->paper().id, 0);
    EXPECT_EQ(fallback->paper().paper_type, QStringLiteral("A4"));
    EXPECT_EQ(chosen(), shelf) << "the preference is left as it was";
    EXPECT_FALSE(H::buttons(fallback).contains(QStringLiteral("قالب انتخاب شده: قفسه")));

    // A row that holds no template is no choice: the page keeps what it has.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE setting SET setting_value = '[]' WHERE setting_id = ?"), {other}));
    ASSERT_TRUE(H::press(QStringLiteral("انتخاب قالب چاپ"), fallback));
    choose({other});
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nقالب چاپ قابل خواندن نیست."));
    EXPECT_EQ(fallback->paper().id, 0);
    EXPECT_EQ(chosen(), shelf);
}

TEST_F(ActivityChapLableTest, PickingProductsAgainReplacesTheList)
{
    ActivityChapLable* page = openLabels();
    ASSERT_TRUE(H::press(QStringLiteral("کالای انتخاب شده: 2 مورد"), page));
    auto* picker = top<ActivitySelectProduct>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedKeys(), keys) << "the current keys come ticked";
    // The product list loads after the picker opens, so its lines can't be walked until it is
    // shown.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->showsList(); }));
    const QList<ProductPickList::Line>& lines = picker->list().lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line refers to its product by row number, so the name is looked up through
        // lines[i].row and not through i. Clicking the matching line unticks it, which takes the
        // selection from 2 to 1.
        if (picker->list().row(lines[i].row).name != QStringLiteral("مداد"))
            continue;
        QWidget* line = picker->lineWidget(int(i));
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, 6));
        TestWindow::settle();
    }
    picker->confirm();
    TestWindow::settle();
    ASSERT_EQ(currentPage(), page);
    EXPECT_TRUE(H::buttons(page).contains(QStringLiteral("کالای انتخاب شده: 1 مورد")));
    ASSERT_TRUE(previewed(page));
}

TEST_F(ActivityChapLableTest, LabelsPastOneDocumentComeInPartsTheUserMovesThrough)
{
    // A third product is added before the page opens: 3 products at 1,000 copies make the 3,000
    // labels counted below.
    keys << Product::productKey(StockSeed::product({{Product::NAME, QStringLiteral("پاک کن")}}));
    // As another device may have sent it: copies past every bound, a length in Persian digits.
    ASSERT_TRUE(Settings::setString(QStringLiteral("paper_preset_5"),
                                    QStringLiteral(R"([{"name":"انبار","paper_type":"A4","repeat":1e300,)"
                                                   R"("lable_width":"۶۰","lable_height":35,"show_name":"1","border":"1"}])")));
    const qint64 id = DB::value(QStringLiteral("SELECT setting_id FROM setting WHERE setting_key = 'paper_preset_5'")).toLongLong();
    // Set before the page opens, since that is when the remembered template is read.
    MyPreferences::getPrefrences().setInt(Login::userKey(ActivityChapLable::chosenKey), id);

    ActivityChapLable* page = openLabels();
    // The copies are cut down to MyPaper::maxRepeat, and the width given as text in Persian digits
    // is read as 60. The out-of-range copies are reported to the user in the second message.
    EXPECT_EQ(page->paper().repeat, MyPaper::maxRepeat);
    EXPECT_EQ(page->paper().lable_width, 60);
    // 3,000 labels, 24 to an A4 sheet: the first part is 100 sheets, the second 25.
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nلیبل ها در یک فایل جا نمیشوند و در ۲ بخش ساخته میشوند، هر بخش حداکثر ۲۴۰۰ لیبل.\n"
                                               "اکنون بخش ۱ نمایش داده میشود؛ بخش بعد را با دکمه «بخش بعد» بسازید."));
    EXPECT_EQ(H::takeMessage(), QStringLiteral("توجه\nمقادیر خارج از محدوده قالب چاپ اصلاح شد:\nتعداد در صفحه حداکثر ۱۰۰۰ است."));
    EXPECT_EQ(H::openDialogCount(), 0);
    ASSERT_TRUE(previewed(page, 100));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("chap_lable_parts"));

    ASSERT_TRUE(H::press(QStringLiteral("بخش ۱ از ۲: بخش بعد"), page));
    // part() counts from 0 while the caption counts from 1. The second part holds the 600 labels
    // left after 2,400, and 600 / 24 gives its 25 sheets.
    EXPECT_EQ(page->part(), 1);
    ASSERT_TRUE(previewed(page, 25));
    EXPECT_EQ(H::openDialogCount(), 0) << "told once";
    ASSERT_TRUE(H::press(QStringLiteral("بخش ۲ از ۲: بخش بعد"), page));
    EXPECT_EQ(page->part(), 0) << "after the last, the first";
    ASSERT_TRUE(previewed(page, 100));
}
