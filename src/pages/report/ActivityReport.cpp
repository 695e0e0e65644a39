/*
 * Shows an account statement for a chosen period and leads from its rows to records, menus,
 * summaries and exports. Period, check boxes and rows live in report_; load() reads into a copy of
 * it and puts the result back, then shown() tells the list model the new row count. The model has
 * no row data, so buildRow() looks each index up in arrayToShow. Period and setting changes go
 * through refresh(), while check boxes work on the report already in memory. StatementCells
 * decides by the statement's group which boxes, headings and fifth column appear.
 */
#include "pages/report/ActivityReport.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/MyDate.h"
#include "core/Period.h"
#include "core/S.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/Benefit.h"
#include "data/product/InOut.h"
#include "data/report/StatementSummary.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/PeriodHeader.h"
#include "kit/NaviPages.h"
#include "kit/excel/ExportHelper.h"
#include "kit/list/MemoryListModel.h"
#include "pages/report/StatementRow.h"
#include "pages/report/StatementSheet.h"
#include "pages/stock/ActivityViewInOut.h"

namespace {

using Struct = StatementReport::Struct;
using Group = StatementCells::Group;

// The callers below treat an unset order as true, newest first, and an unset merge as false. Each
// read of a setting must pass the same default, or the caption, arrow and stored value would
// disagree until it is first set.
const QString kOrder = QStringLiteral("report_list_sort_new_to_old");
const QString kMerge = QStringLiteral("merge_pay_cheque_to_own_doc");
// The table's content is never narrower than this; in a smaller window it scrolls sideways instead
// of squeezing its columns.
constexpr int kMinWidth = 450;

bool preference(const QString& name, bool unset)
{
    // The default stands in only for a setting never stored; a stored false is returned as false.
    return MyPreferences::getPrefrences().getBool(name).value_or(unset);
}

void setPreference(const QString& name, bool value)
{
    MyPreferences::getPrefrences().setBool(name, value);
}

QAbstractButton* barButton(const QIcon& icon, const QString& tip, const QString& key, std::function<void()> onTap)
{
    auto* button = new MyIconButtonSmall(std::move(onTap), icon);
    button->setToolTip(tip);
    button->setObjectName(key);
    return button;
}

// The list dialog the tap came from.
void closeTop()
{
    // Does nothing while there is no navigator. It closes whichever dialog is on top, so it must
    // run before another dialog is opened.
    if (MyNavi* navi = MyNavi::navi())
        navi->closeDialog(navi->topDialog());
}

QString exportName(const QString& name)
{
    return name + u'_' + MyDate::currentDateTimeForExport();
}

} // namespace

// The model is created here for the base and fetched back for model_ by a static_cast without a
// check. Giving the base another kind of model means changing that cast and the member too.
ActivityReport::ActivityReport(const StatementParams& params, QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return buildRow(index); },
               {.bar = {.btns = {barButton(MyIcons::refresh(MyColors::text_always_white()), QStringLiteral("بروزرسانی لیست"),
                                           QStringLiteral("refresh"), [this] { refresh(); }),
                                 barButton(MyIcons::more(MyColors::text_always_white()), QStringLiteral("بیشتر"),
                                           QStringLiteral("more"), [this] { morePopup(); })},
                        .desc = StatementCells::title(params),
                        .type = 1},
                .addText = QStringLiteral("دریافت گزارش"),
                .addKey = QStringLiteral("statementExport"),
                .addIcon = MyIcons::chevron_down(Qt::black, 24),
                .onAdd = [this] { generateArray(); },
                .watched = {Buy_Sell::TABLE, BackBuySell::TABLE, Pay_Recive::TABLE, QStringLiteral("cheque"),
                            QStringLiteral("in_out"), QStringLiteral("deposit"), QStringLiteral("withdrawal")}},
               parent)
    , report_(params)
    , title_(StatementCells::title(params))
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
    , edtFrom_(keep(new MyDateView(QString(), QStringLiteral("از تاریخ"),
                                   {.key = QStringLiteral("statementFrom"), .margin = 0, .onlyDate = true})))
    , edtTo_(keep(new MyDateView(QString(), QStringLiteral("تا تاریخ"),
                                 {.key = QStringLiteral("statementTo"), .margin = 0, .onlyDate = true})))
{
    // Preparation is skipped for a user who may not see reports. It has to come before refresh(),
    // since load() copies report_ as it stands at that moment.
    if (!denied())
        report_.beforeReport();
    refresh();
}

bool ActivityReport::denied() const
{
    return Access::isDeny(QStringLiteral("view_report_part"), 0);
}

void ActivityReport::load()
{
    // Period 4 is the typed range. While either end is 0 nothing is read, and shown() draws the
    // page so that emptyView() can ask for the dates.
    if (report_.periodIndex == 4 && (report_.fromDateLong == 0 || report_.toDateLong == 0)) {
        shown();
        return;
    }
    // The lambda is mutable because readReport() changes its captured copy. The page keeps its own
    // report until the result arrives, so drawing does not meet a half-read one.
    loadUnderWait(
        [report = report_]() mutable -> std::optional<StatementReport> {
            report.readReport();
            return report;
        },
        [this](std::optional<StatementReport> read) {
            // Without a result the former report stays, and the page is still drawn from it.
            if (read)
                report_ = std::move(*read);
            shown();
        });
}

void ActivityReport::shown()
{
    // Must follow each change of arrayToShow: the model knows just the count, and an old count
    // would ask buildRow() for the wrong rows.
    model_->reset(int(report_.arrayToShow.size()));
    draw();
}

QString ActivityReport::periodText() const
{
    // An empty start text means there is no period to show. toDateText_ may still hold a former
    // day then, as choosePeriod() clears the start alone.
    if (report_.fromDateText.isEmpty())
        return {};
    return report_.fromDateText + QStringLiteral(" تا ") + toDateText_;
}

QList<QWidget*> ActivityReport::header()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    auto* period = MySegmented::periods(report_.periodIndex, guarded([this](int index) { choosePeriod(index); }));
    period->setObjectName(QStringLiteral("statementPeriod"));
    column->addWidget(Common::centred(period));
    if (!report_.fromDateText.isEmpty()) {
        auto* line = new MyText(periodText(), {.align = Qt::AlignCenter, .size = 13});
        line->setObjectName(QStringLiteral("statementPeriodText"));
        column->addWidget(line);
    }
    // The date fields are the two made in the constructor, not new ones, so choosePeriod() can
    // find days typed on an earlier visit to the range.
    if (report_.periodIndex == 4)
        column->addWidget(PeriodHeader::range(edtFrom_, edtTo_,
                                              new MyBtn(guarded([this] { calculate(); }), QStringLiteral("محاسبه"),
                                                        {.key = QStringLiteral("statementCalculate"), .type = 2})));
    column->addWidget(checkBoxes());
    return {panel};
}

QWidget* ActivityReport::checkBoxes()
{
    struct Box {
        QString title;
        bool StatementReport::* flag;
        QColor color;
    };
    QList<Box> boxes;
    // The group decides which flags can be changed here. Stock and service statements share in and
    // out, a fund has deposits and withdrawals, and a party has its six kinds plus the box for
    // all.
    switch (StatementCells::groupOf(report_.params())) {
    case Group::Stock:
    case Group::Service:
        boxes = {{QStringLiteral("ورودی"), &StatementReport::showInput, MyColors::sell_color()},
                 {QStringLiteral("خروجی"), &StatementReport::showOutput, MyColors::buy_color()}};
        break;
    case Group::Fund:
        boxes = {{QStringLiteral("واریزی"), &StatementReport::showDeposit, MyColors::sell_color()},
                 {QStringLiteral("برداشت"), &StatementReport::showWithdrawal, MyColors::buy_color()}};
        break;
    case Group::Party:
        boxes = {{QStringLiteral("همه"), &StatementReport::showAll, MyColors::text_black()},
                 {QStringLiteral("فروش"), &StatementReport::showSell, MyColors::sell_color()},
                 {QStringLiteral("خرید"), &StatementReport::showBuy, MyColors::buy_color()},
                 {QStringLiteral("دریافت"), &StatementReport::showRecive, MyColors::recive_color()},
                 {QStringLiteral("پرداخت"), &StatementReport::showPay, MyColors::pay_color()},
                 {QStringLiteral("برگشت از فروش"), &StatementReport::showBackFromSell, MyColors::back_from_sell_color()},
                 {QStringLiteral("برگشت از خرید"), &StatementReport::showBackFromBuy, MyColors::back_from_buy_color()}};
        break;
    case Group::None:
        break;
    }
    QList<QWidget*> items;
    for (const Box& box : boxes) {
        // The callback keeps a pointer to the member, not to a value, so it writes into whatever
        // report_ holds at the tap, also after a read has replaced the report.
        items.append(new MyCheckBox(report_.*box.flag, guarded([this, flag = box.flag](bool value) {
                                        report_.*flag = value;
                                        // "همه" sets every kind box of a party statement.
                                        if (flag == &StatementReport::showAll) {
                                            // The new value is copied either way: ticking the box
                                            // turns the six kinds on and unticking it turns them
                                            // off.
                                            for (bool StatementReport::* kind :
                                                 {&StatementReport::showBuy, &StatementReport::showSell,
                                                  &StatementReport::showRecive, &StatementReport::showPay,
                                                  &StatementReport::showBackFromBuy, &StatementReport::showBackFromSell})
                                                report_.*kind = value;
                                        }
                                        // Comes before shown(), which takes its count from
                                        // arrayToShow. The report is not read again for a change
                                        // of boxes.
                                        report_.applyCheckBox();
                                        shown();
                                    }),
                                    {.title = box.title, .color = box.color}));
    }
    // Group::None has no boxes; an empty text keeps the panel from being built around an empty
    // list.
    if (items.isEmpty())
        items.append(new MyText(QString()));
    QWidget* wrap = MyWrap::row(items, {.spacing = 8});
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("statementBoxes"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#statementBoxes { background: %1; border-radius: 10px; }").arg(MyColors::bg_gray().name()));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(wrap);
    return panel;
}

void ActivityReport::choosePeriod(int index)
{
    // Index 0 clears the dates and goes on to refresh(). Index 4 clears them too but waits for
    // typed days, and the other indexes take both ends from Period::of(). With index 4 and one
    // date field empty, the list empties and the hint shows; with both filled, calculate() runs
    // straight away.
    report_.periodIndex = index;
    if (index == 0 || index == 4) {
        report_.toDateLong = 0;
        report_.fromDateLong = 0;
        report_.fromDateText.clear();
        if (index == 4) {
            // Both lists are emptied, so no row of the former period stays in the report while the
            // range waits for its dates.
            report_.arrayAll.clear();
            report_.arrayToShow.clear();
            shown();
            // Days the range still holds from an earlier calculation are read at once.
            if (!edtFrom_->text().isEmpty() && !edtTo_->text().isEmpty())
                calculate();
            return;
        }
    } else {
        const Period period = Period::of(index);
        report_.toDateLong = period.to;
        report_.fromDateText = period.fromText;
        report_.fromDateLong = period.from;
        // The end text is kept on the page, while the start text is part of the report;
        // periodText() joins the two.
        toDateText_ = period.toText;
    }
    refresh();
}

void ActivityReport::calculate()
{
    // No value means the typed days gave no period, and the report is left untouched.
    const std::optional<Period> typed = PeriodHeader::typed(edtFrom_->text(), edtTo_->text());
    if (!typed)
        return;
    report_.fromDateLong = typed->from;
    report_.toDateLong = typed->to;
    // The ends are already stored at this point, so a missing one leaves a 0 that load() and
    // emptyView() both take as a range not calculated yet.
    if (typed->from == 0 || typed->to == 0)
        return;
    report_.fromDateText = edtFrom_->text();
    toDateText_ = edtTo_->text();
    refresh();
}

bool ActivityReport::isEmpty() const
{
    // Counts the rows being shown, not those read: when the boxes hide them all, the page counts
    // as empty.
    return report_.arrayToShow.isEmpty();
}

QWidget* ActivityReport::emptyView()
{
    // A range not calculated yet has read nothing, so nothing can be said not found.
    if (report_.periodIndex == 4 && (report_.fromDateLong == 0 || report_.toDateLong == 0)) {
        auto* hint = new MyText(QStringLiteral("تاریخ شروع و پایان را وارد کنید و «محاسبه» را بزنید."),
                                {.align = Qt::AlignCenter, .color = MyColors::hint(), .size = 13});
        hint->setObjectName(QStringLiteral("statementRangeHint"));
        return hint;
    }
    return ListPage::emptyView();
}

QWidget* ActivityReport::rowsView()
{
    const Group group = StatementCells::groupOf(report_.params());
    // buildRow() works out the fifth column by the same rule, which keeps the header and the rows
    // in line.
    const bool fifth = group == Group::Stock || group == Group::Party;
    QStringList titles = StatementCells::headers(group);
    // The arrow goes on the time heading, down for newest first. Index 3 must exist, so headers()
    // has to give at least four titles; the resize then adds an empty fifth if there is none,
    // which makes titles[4] valid below.
    titles[3] += preference(kOrder, true) ? QStringLiteral(" ↓") : QStringLiteral(" ↑");
    titles.resize(5);
    auto* content = new QWidget;
    content->setMinimumWidth(kMinWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    headerRow_ = new StatementRow({.type = titles[0], .amount = titles[1], .value = titles[2], .time = titles[3], .last = titles[4]},
                                  {.header = true, .fifth = fifth, .onTap = guarded([this] { flipOrder(); })});
    column->addWidget(headerRow_);
    column->addWidget(list(), 1);
    // Sideways the header and the rows scroll together; up and down only the rows move.
    table_ = new QScrollArea;
    table_->setObjectName(QStringLiteral("statementTable"));
    table_->setFrameShape(QFrame::NoFrame);
    // The content grows with the window but keeps its minimum width. At 800 pixels it fills the
    // area; at 360 it stays 450 wide and 90 pixels are reached by scrolling sideways. The list
    // inside does its own vertical scrolling, so this area needs no bar for it.
    table_->setWidgetResizable(true);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setWidget(content);
    return table_;
}

QWidget* ActivityReport::buildRow(int index)
{
    // An index beyond the current rows, such as 7 when five are left, gets a blank widget instead
    // of reading past the end.
    if (index < 0 || index >= report_.arrayToShow.size())
        return new QWidget;
    const Struct& row = report_.arrayToShow.at(index);
    const Group group = StatementCells::groupOf(report_.params());
    // Although row is a reference into arrayToShow, the callbacks capture a copy, so a tap still
    // has its data after the array is replaced.
    return new StatementRow(StatementCells::row(report_, row),
                            {.fifth = group == Group::Stock || group == Group::Party,
                             .onTap = guarded([this, row] { openRow(row); }),
                             .onMenu = guarded([this, row] { openMenu(row); })});
}

void ActivityReport::openRow(const Struct& row)
{
    const QString table = StatementCells::tableOf(row.type);
    // The view is looked up by the table of the row's type. Where none is registered the tap has
    // no effect.
    if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(table))
        Common::openActivity(view(row.docId));
}

void ActivityReport::openMenu(const Struct& row)
{
    // A change made from a menu commits to a watched table, which reads the statement again.
    switch (row.type) {
    // Buying and selling share one table and so one menu, as do the two kinds of return below.
    // Neither is given a person, unlike the default branch.
    case Struct::TYPE_BUY:
    case Struct::TYPE_SELL:
        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell")))
            menu(row.docId, {.context = this});
        break;
    case Struct::TYPE_BACK_FROM_BUY:
    case Struct::TYPE_BACK_FROM_SELL:
        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("back_buy_sell")))
            menu(row.docId, {.context = this});
        break;
    default:
        // The rest by the row menu of their table; texts and receipts go to the statement's person.
        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(StatementCells::tableOf(row.type)))
            menu(row.docId, {.context = this, .personId = report_.params().personId});
        break;
    }
}

void ActivityReport::flipOrder()
{
    // An unset order counts as true, so the first tap stores false. The refresh applies it, and
    // the heading's arrow follows because it reads the same setting.
    setPreference(kOrder, !preference(kOrder, true));
    refresh();
}

void ActivityReport::morePopup()
{
    const QColor icon = MyColors::text_black();
    // Wraps each entry so that the list closes before its action runs. The other way round,
    // closeTop() would close the dialog the action had just opened.
    const auto entry = [this](const QString& title, const QIcon& image, std::function<void()> run) {
        return BottomSheetStruct{.title = title, .icon = image, .onTap = guarded([run = std::move(run)] {
                                                                    closeTop();
                                                                    run();
                                                                })};
    };
    QList<BottomSheetStruct> rows{
        entry(QStringLiteral("تنظیمات"), MyIcons::settings(icon), [this] { settingPopup(); }),
        entry(QStringLiteral("خلاصه گزارش"), MyIcons::textSnippet(icon), [this] { showSummury(); }),
    };
    // The two goods reports name a person, so they are offered on a person's statement alone.
    if (report_.isPersonStatement()) {
        rows << entry(QStringLiteral("گزارش کالاهای فروخته شده"), MyIcons::textSnippet(icon), [this] { showProductSummury(true); })
             << entry(QStringLiteral("گزارش کالاهای خریده شده"), MyIcons::textSnippet(icon), [this] { showProductSummury(false); });
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("بیشتر"), .title_icon = MyIcons::settings(MyColors::text_always_white())});
}

void ActivityReport::showSummury()
{
    const auto show = [](const QString& text) { MyPopup::message(QStringLiteral("خلاصه : "), {.desc = text}); };
    if (!report_.isPersonStatement()) {
        // Other statements need no profit worked out, so 0 is passed and the text shows without a
        // wait.
        show(StatementSummary::text(report_, 0));
        return;
    }
    // The profit comes later, so a wait that cannot be cancelled covers the page. It ends before
    // the message opens.
    startWait(QStringLiteral("درحال پردازش ..."), {.canselable = false});
    Continuation::whileAlive(Benefit::getPersonBuyBenefitByThread(StatementSummary::sales(report_)), this, [this, show](double profit) {
        endWait();
        show(StatementSummary::text(report_, profit));
    });
}

void ActivityReport::settingPopup()
{
    // Read once as the list opens and captured by the entry, so a tap stores the opposite of the
    // state its caption was chosen for.
    const bool merged = preference(kMerge, false);
    // The order caption names the current state, whereas the merge caption below names what a tap
    // will do. In both, the highlight means the setting is on.
    QList<BottomSheetStruct> rows{
        {.title = preference(kOrder, true) ? QStringLiteral("جدید به قدیمی") : QStringLiteral("قدیمی به جدید"),
         .icon = MyIcons::sort(MyColors::text_black(), 24),
         .onTap = guarded([this] {
             setPreference(kOrder, !preference(kOrder, true));
             refresh();
             closeTop();
         }),
         .highlight = preference(kOrder, true)},
    };
    if (report_.isPersonStatement()) {
        rows.append({.title = merged ? QStringLiteral("نمایش تمامی اسناد") : QStringLiteral("ادغام ردیف های بهم ضمیمه شده"),
                     .icon = MyIcons::visibility(MyColors::text_black(), 24),
                     .onTap = guarded([this, merged] {
                         setPreference(kMerge, !merged);
                         refresh();
                         closeTop();
                     }),
                     .highlight = merged});
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("تنظیمات"), .title_icon = MyIcons::settings(MyColors::text_always_white())});
}

void ActivityReport::generateArray()
{
    // Exports the report as the page holds it now, with its present period. The date and time go
    // into the file name and not into the title.
    ExportHelper::showUserSelectColumePopup(StatementSheet::rows(report_), exportName(title_), title_);
}

void ActivityReport::showProductSummury(bool sold)
{
    const QString person = Person::getName(report_.params().personId);
    const QString title = (sold ? QStringLiteral("گزارش کالاهای فروخته شده ـ ") : QStringLiteral("گزارش کالاهای خریداری شده ـ "))
        + person;
    // sold chooses the goods and the title, while the file is named after the person in both
    // cases, with the time added by exportName().
    ExportHelper::showUserSelectColumePopup(StatementSheet::goodsRows(StatementSheet::goods(report_, sold)),
                                            exportName(person), title);
}
