/*
 * Builds pages full of the kit's widgets, lets them lay out in a window and saves pictures of
 * them, with a few checks on the side. Two builders return a scrolling page, one of controls and
 * one of sections, grids and tables; the tests push such a page on a navigator, let the event loop
 * run and then take the picture. The order of push, settle and save matters, because a widget has
 * its final size and look only after its events have been handled. The picker tests build their
 * own small navigator and page instead, and one of them also fixes the clock.
 */
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "kit/MyColors.h"
#include "core/Clock.h"
#include "core/Common.h"
#include "core/Test.h"
#include "kit/calculator/Calculator.h"
#include "kit/color_picker/ColorPicker.h"
#include "kit/color_picker/HexPicker.h"
#include "kit/tag_selector/MyTagSelector.h"
#include "kit/CurvedShape.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyGrid.h"
#include "kit/MyGridTitleBar.h"
#include "kit/list/MyList.h"
#include "kit/table/DraggableTable.h"
#include "kit/table/MyTable.h"
#include "kit/table/MyTableRow.h"

#include "support/Screenshots.h"
#include "support/TextFit.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

class GalleryTest : public TempHome {};

// A page that scrolls over `controls` on the white ground, as a page of the program holds them.
Activity* scrollingPage(QWidget* controls)
{
    // The page is returned without a parent. Each caller pushes it on a window's navigator
    // straight away.
    auto* page = new Activity;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    // With this flag the scroll area stretches the controls to the width of the window, yet lets
    // them grow taller than it. Without it the column would stay at its own preferred size
    // whatever the window's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    controls->setAutoFillBackground(true);
    controls->setPalette(QPalette(MyColors::bg_white()));
    // The scroll area takes ownership of the controls here. Their layout must already be set by
    // now, since Qt does not show a widget whose layout is added after this call; both builders
    // create the layout first.
    scroll->setWidget(controls);
    return page;
}

// Every control of the kit on one page.
Activity* galleryPage()
{
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    // One text carries each of the markup helpers, so a single line of the picture shows bold,
    // red, small, gold and green next to plain words and digits.
    column->addWidget(new MyText("متن ساده با عدد 1234 و " + ::Test::bold("پررنگ") + " و " + ::Test::red("قرمز") + " و " +
                                 ::Test::small("کوچک") + " و " + ::Test::gold("طلایی") + " و " + ::Test::green("سبز")));
    column->addWidget(new MyHelpBox({.text = "برای افزودن کالا، نام و قیمت را وارد کنید."}));
    // Types 1 to 6, both ends included. Each label carries its number, so a button in the picture
    // can be matched to its type.
    for (int type = 1; type <= 6; ++type)
        column->addWidget(new MyBtn({}, QStringLiteral("دکمه نوع %1").arg(type), {.type = type}));
    column->addWidget(new MyBtn({}, "لغو", {.icon = MyIcons::close(), .type = 3}));
    column->addWidget(new MyCheckBox(true, {}, {.title = QStringLiteral("نمایش کالاهای بایگانی")}));
    auto* more = new MyIconButtonSmall({});
    // The tooltip tests find this button by the name "more", so the name must stay the same here
    // and there, and no other widget on the page may share it.
    more->setObjectName(QStringLiteral("more"));
    more->setToolTip(QStringLiteral("گزینه‌های بیشتر"));
    column->addWidget(more);
    column->addWidget(new MyEditText("1,250,000", {.isPrice = true, .labelText = "مبلغ", .required = true}));
    column->addWidget(new MyEditText("6037 9977", {.isCard = true, .labelText = "شماره کارت"}));
    // This field gets no text, so the picture shows a label without a value beside the two filled
    // fields above.
    auto* empty = new MyEditText({}, {.autoFocus = false, .labelText = "توضیحات"});
    column->addWidget(empty);
    // One tag is selected and the other is not, so both states appear in one picture.
    column->addWidget(new MyTagSelector(std::make_shared<QList<Tags>>(QList<Tags>{
                                            {.id = 1, .name = QStringLiteral("حراج"), .selected = true, .emoji = QStringLiteral("🔥")},
                                            {.id = 2, .name = QStringLiteral("جدید")}}),
                                        {}, false));
    column->addWidget(new MyTextView("1,250", {.label = "تعداد درخواست قابل ارسال"}));
    // A value with a button at its end and a tap handler. The empty handler is enough to give the
    // view its tappable form without doing anything.
    column->addWidget(new MyTextView("a81f-20c4", {.label = "کلید", .suffix = new MyIconButtonSmall({}, MyIcons::copy(MyColors::text_black(), 18)), .onTap = [] {}}));
    column->addWidget(new MyTextView({}, {.label = "شخص", .prefix = new QLabel, .onTap = [] {}}));
    // The stretch takes whatever height is left over, so the controls stay together at the top
    // instead of being spread down the page.
    column->addStretch();
    return scrollingPage(controls);
}

// The sections, grids and tables on one page.
Activity* sectionsPage()
{
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    auto* tiles = new QWidget;
    auto* grid = new QGridLayout(tiles);
    grid->addWidget(new MyGrid({.title = "خرید جدید", .subtitle = "خرید کردید؟-از این قسمت ثبت کنید.", .icon = "buy",
                                .shortcut = "F4", .edgeColor = MyColors::buy_color()}), 0, 0);
    grid->addWidget(new MyGrid({.title = "فروش جدید", .subtitle = "فروش کردید؟-از این قسمت ثبت کنید.", .icon = "sell",
                                .shortcut = "F3", .edgeColor = MyColors::sell_color()}), 0, 1);
    column->addWidget(tiles);

    // Four rows, each trying another form: title and value, a third text with a bold part, a
    // divider that has no title, and a plain row again after the divider.
    auto* fields = MyTableRow::myTable({{.title = "نام", .value = "مداد مشکی"},
                                        {.title = "قیمت", .value = ::Test::bold("۱۲٬۵۰۰") + " تومان", .third = "نقد"},
                                        {.title = {}, .isDivider = true},
                                        {.title = "موجودی", .value = "۱۲ عدد"}});
    column->addWidget(new MyExpandLayout({fields}, "اطلاعات کالا", {.rightBtnWork = [] {}}));
    // The first inner list holds the column titles and the two after it hold the data, each with
    // two cells to match.
    column->addWidget(new MyExpandLayout({new MyTable({{"کالا", "تعداد"}, {"مداد", "۱۲"}, {"دفتر صد برگ", "۳"}})},
                                         "جدول", {.manage_color = true}));
    // The one section that starts closed, so the picture shows both states of the layout.
    column->addWidget(new MyExpandLayout({new MyText("بسته")}, "بخش بسته", {.initialStateOpen = false}));

    // A plain coloured square takes the place of a picture. A bare child widget paints no ground
    // of its own, so the fill flag is needed for the palette colour to show.
    auto* image = new QWidget;
    image->setFixedSize(56, 56);
    image->setAutoFillBackground(true);
    image->setPalette(QPalette(MyColors::color_attention()));
    column->addWidget(new MyGridTitleBar({.color = MyColors::bg_light(), .image = image,
                                          .details = new MyText(::Test::bold("مداد مشکی") + "\n" + ::Test::small("موجودی: ۱۲"),
                                                                {.height = 0, .size = 13}),
                                          .moreButton = new MyIconButtonSmall({})}));

    // The heading row comes first and is neither draggable nor named, unlike the rows added below
    // it.
    QList<DraggableTableRow> rows{{.cells = {new MyText("ردیف"), new MyText("کالا")}, .decoration = MyColors::bg_gray()}};
    // The row number is the size of the list before the append. The heading is already in it, so
    // the size is 1 for the first item, and the three items are numbered 1, 2 and 3. Adding
    // another row above the loop would shift these numbers.
    for (const QString name : {"مداد", "دفتر", "پاک‌کن"})
        rows.append({.cells = {new MyText(QString::number(rows.size())), new MyText(name)}, .decoration = MyColors::bg_white(),
                     .draggable = true, .name = name});
    // Column 0, with the row numbers, gets a fixed width of 60. Column 1 has no entry here and is
    // left to the table's own rule.
    column->addWidget(new DraggableTable({.rows = rows, .border = TableBorder{.color = MyColors::text_gray()},
                                          .columnWidths = {{0, ColumnWidth::fixed(60)}}}));
    column->addWidget(new CurvedShape(60, MyColors::color_primary()));
    column->addStretch();
    return scrollingPage(controls);
}

} // namespace

TEST_F(GalleryTest, ControlsLayOutOnAPage)
{
    // The window must exist before the page is pushed. Page, sheet, calculator and wait message
    // are then shown in turn in this one window, and the earlier ones are closed before the next
    // opens.
    TestWindow w;
    Activity* page = galleryPage();
    w.navi()->push(page);
    TestWindow::settle();
    Screenshots::saveAtSizes(w.window(), "gallery_controls");
    // The whole column, past the fold of the window.
    Screenshots::save(page->findChild<QScrollArea*>()->widget(), "gallery_controls_all");

    // The tooltip in the program's own look, over the page.
    QToolTip::showText(page->findChild<QWidget*>(QStringLiteral("more"))->mapToGlobal(QPoint(4, 4)),
                       QStringLiteral("گزینه‌های بیشتر"));
    TestWindow::settle();
    // Qt shows a tooltip in a top-level window of a private class, so it is not a child of the
    // page and has to be found by its class name. The visibility test passes over a tip that
    // exists but is hidden.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            Screenshots::save(top, "gallery_tooltip");
    }
    QToolTip::hideText();

    // The four entries differ on purpose: an edge colour, nothing extra, a highlight and a ticked
    // box.
    MyBottomSheet::show({{.title = "چاپ فاکتور", .edgeColor = MyColors::sell_color()},
                         {.title = "ارسال پیامک"},
                         {.title = "مرتب سازی بر اساس نام", .highlight = true},
                         {.title = "نمایش موجودی", .checkbox = BottomSheetStruct::CheckBox{.value = true}}});
    TestWindow::settle();
    Screenshots::saveAtSizes(w.window(), "gallery_bottom_sheet");
    MyBottomSheet::close();

    // The calculator is given a field that lives on the stack of this test. The dialog is popped
    // further down while the field still exists; keep that order when adding steps.
    QLineEdit field("1250");
    Calculator::open(field, {});
    TestWindow::settle();
    Screenshots::saveAtSizes(w.window(), "gallery_calculator");
    EXPECT_NE(w.navi()->topDialog(), nullptr);
    w.navi()->pop();

    // The wait message and the snack bar are raised together, so one picture shows how they sit on
    // the same window.
    Common::wait(page, QStringLiteral("در حال <bold>همگام سازی<//bold> اطلاعات"));
    Common::showSnackBar(QStringLiteral("فروش با موفقیت ثبت شد."), MyIcons::check());
    TestWindow::settle();
    Screenshots::saveAtSizes(w.window(), "gallery_wait_and_message");
    Common::dismissWait();
}

// A tooltip in the program's look is as wide as its text in that look, short ones included.
TEST_F(GalleryTest, TooltipsShowTheirWholeText)
{
    TestWindow w;
    Activity* page = galleryPage();
    w.navi()->push(page);
    TestWindow::settle();
    QWidget* anchor = page->findChild<QWidget*>(QStringLiteral("more"));
    ASSERT_NE(anchor, nullptr);
    // Three texts of growing length: 5, 10 and 16 characters. The length also names the picture
    // below, so a text added here needs a length of its own or it would overwrite another picture.
    for (const QString& text : {QStringLiteral("ذخیره"), QStringLiteral("همگام سازی"), QStringLiteral("درحال همگام سازی")}) {
        SCOPED_TRACE(text.toStdString());
        QToolTip::showText(anchor->mapToGlobal(QPoint(4, 4)), text, anchor);
        TestWindow::settle();
        // Starts as null in each round, so a round in which no tip appears fails at the assertion
        // instead of measuring the tip of the round before.
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible())
                tip = top;
        }
        ASSERT_NE(tip, nullptr);
        // The helper returns the texts that do not fit, so an empty list means the tip is wide
        // enough. The list is joined into the failure message to show which text was cut.
        const QStringList cuts = TextFit::cut(tip);
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
        Screenshots::save(tip, QStringLiteral("gallery_tooltip_%1").arg(text.size()));
        // The next round takes whichever tip is visible, so this one is hidden and events are
        // handled first.
        QToolTip::hideText();
        TestWindow::settle();
    }
}

TEST_F(GalleryTest, PickersLayOutOnAPage)
{
    // Fixes the present moment, so that whatever the pickers draw from the clock is the same on
    // each run. The checks in this test are EXPECT and not ASSERT, so a failed one still lets the
    // test reach the reset at its end.
    Clock::set(QDateTime(QDate(2024, 3, 22), QTime(9, 5, 7)));
    MyNavi navi;
    navi.resize(420, 700);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(MyColors::bg_white()));
    auto* column = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    // The three pickers differ in form: a plain one with a hint, a typeable one that pads 7 to two
    // digits, and a horizontal one without a hint.
    row->addWidget(new MyNumberPicker(3, 10, 1, {}, {.hint = QStringLiteral("تعداد")}));
    row->addWidget(new MyNumberPicker(7, 59, 0, {}, {.always2Digit = true, .hint = QStringLiteral("دقیقه"), .typeable = true}));
    row->addWidget(new MyNumberPicker(5, 10, 1, {}, {.isHorizontal = true}));
    column->addLayout(row);
    column->addWidget(new MyDateView(QStringLiteral("1403/01/05 - 09:05:00"), QStringLiteral("تاریخ فاکتور")));
    // An empty date with the clear button allowed, to set beside the filled one that follows.
    column->addWidget(new MyDateView(QString(), QStringLiteral("تاریخ انقضا"), {.onlyDate = true, .showClearBtn = true}));
    auto* cleared = new MyDateView(QStringLiteral("1403/01/05"), QStringLiteral("تاریخ چک"), {.onlyDate = true, .showClearBtn = true});
    column->addWidget(cleared);
    // The same day as the date above in the Gregorian calendar: 1 Farvardin 1403 fell on 20 March
    // 2024, so 1403/01/05 is 24 March 2024.
    column->addWidget(new MyDateView(QStringLiteral("2024/03/24"), QString(), {.dateType = 1, .onlyDate = true, .returnAsPlainText = true}));
    column->addStretch();
    navi.push(page);
    navi.show();
    QApplication::processEvents();
    Screenshots::save(&navi, "gallery_pickers");
    // This view has both a date and the clear option, so its clear mark must be showing.
    EXPECT_TRUE(cleared->editField()->clearShown());

    cleared->openPopup();
    QApplication::processEvents();
    Screenshots::save(&navi, "gallery_date_dialog");
    EXPECT_NE(navi.topDialog(), nullptr);
    Clock::reset();
}

// The colour picker lives on the dark colour dialog; each mode on such a page.
TEST_F(GalleryTest, ColourPickerInEveryMode)
{
    // The name serves as trace label and as the end of the picture's file name, so each must be
    // distinct and plain Latin text.
    const struct {
        Picker mode;
        const char* name;
    } modes[] = {{Picker::swatches, "swatches"},
                 {Picker::rgb, "rgb"},
                 {Picker::hsv, "hsv"},
                 {Picker::wheel, "wheel"},
                 {Picker::paletteHue, "palette_hue"},
                 {Picker::paletteSaturation, "palette_saturation"},
                 {Picker::paletteValue, "palette_value"}};
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        // Each mode gets a new navigator that is destroyed at the end of the round, so no page of
        // one mode is left for the next.
        MyNavi navi;
        navi.resize(520, 560);
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(MyColors::color_primary_dark()));
        auto* column = new QVBoxLayout(page);
        auto* picker = new ColorPicker({}, QColor(0x21, 0x96, 0xF3), mode);
        // The swatches are given more room than the other modes. Both widths fit in the navigator,
        // which is 520 wide.
        picker->setFixedWidth(mode == Picker::swatches ? 470 : 300);
        column->addWidget(picker, 0, Qt::AlignHCenter);
        column->addStretch();
        navi.push(page);
        navi.show();
        QApplication::processEvents();
        Screenshots::save(&navi, QStringLiteral("gallery_color_picker_") + QString::fromLatin1(name));
        EXPECT_NE(picker->view(), nullptr);
        // The colour parts 0x21, 0x96 and 0xF3 must come out as "2196F3": upper case, two digits
        // for each part and no leading hash sign.
        EXPECT_EQ(picker->hexPicker()->editor()->text(), QStringLiteral("2196F3"));
    }
}

TEST_F(GalleryTest, SectionsGridsTablesAndListsLayOutOnAPage)
{
    TestWindow w;
    Activity* page = sectionsPage();
    w.navi()->push(page);
    TestWindow::settle();
    Screenshots::saveAtSizes(w.window(), "gallery_sections");
    Screenshots::save(page->findChild<QScrollArea*>()->widget(), "gallery_sections_all");

    // The builder makes the row for an index. Indexes start at 0 and labels at 1, so index 0 reads
    // 1 on white and index 1 reads 2 on the light ground, which makes neighbouring rows easy to
    // tell apart.
    w.navi()->push(new MyList(1250, [](QWidget*, int index) {
        return new MyGridTitleBar({.color = index % 2 ? MyColors::bg_light() : MyColors::bg_white(),
                                   .details = new MyText(QStringLiteral("ردیف %1").arg(index + 1)),
                                   .moreButton = new MyIconButtonSmall({})});
    }));
    TestWindow::settle();
    Screenshots::saveAtSizes(w.window(), "gallery_list");
    // Two pages were pushed by this test, the sections and the list; the third is the root page
    // that the window starts with.
    EXPECT_EQ(w.navi()->pages().size(), 3);
}
