/*
 * Lets the user choose a section, a period and the records that count, computes totals from them
 * and starts the named reports behind the totals. calculate() settles the bounds, waits for the
 * flagged balances and hands over to getReportData(), whose worker result lands in
 * Report::totals(). execute() builds one named report on a worker and installs it before a page or
 * the export dialog reads it. The setters and handlers change fields or Report::selection() and
 * then call draw(), and frame() builds the widgets from that state. showResult_, isCalculating_
 * and waiting_ decide what is shown and which requests are taken.
 */
#include "pages/report/ReportHome.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/AccountData.h"
#include "data/DBWorker.h"
#include "data/Tables.h"
#include "data/report/NamedReports.h"
#include "data/report/Report.h"
#include "data/report/ReportPasses.h"
#include "data/report/ReportTime.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/PeriodHeader.h"
#include "kit/excel/ExportHelper.h"
#include "pages/report/ReportBlocks.h"
#include "pages/report/TotalsRow.h"

namespace {

// Adding the two widgets to the row makes them children of the box, so they are deleted with it.
QWidget* labelled(const QString& label, QWidget* control)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new MyText(label, {.bold = true}));
    row->addWidget(control);
    return box;
}

} // namespace

ReportHome::ReportHome(const MainTabContext& context, QWidget* parent)
    : Activity(parent)
    , context_(context)
    // A range starts as today alone.
    , edtFrom_(keep(new MyDateView(MyDate::currentDate(), QStringLiteral("از تاریخ"),
                                   {.key = QStringLiteral("reportFrom"), .margin = 0, .onlyDate = true})))
    , edtTo_(keep(new MyDateView(MyDate::currentDate(), QStringLiteral("تا تاریخ"),
                                 {.key = QStringLiteral("reportTo"), .margin = 0, .onlyDate = true})))
{
    setObjectName(QStringLiteral("ReportHome"));
    // Every person, product, service and cost group counts again; the totals and the
    // named report of the last visit stay, unseen until the next computation.
    Report::selection() = {};
    // Comes after the reset, because the drawn page shows the ticks and counts of the selection.
    refresh();
}

bool ReportHome::denied() const
{
    return Access::isDeny(QStringLiteral("view_report_part"), 0);
}

QWidget* ReportHome::deniedView() const
{
    return Access::noPermissionUiSmall();
}

// The totals on show belong to the section before, so they are hidden. If a computation is still
// running, its totals stay hidden too: its completion can clear showResult_ but never sets it.
void ReportHome::setSection(int section)
{
    section_ = section;
    showResult_ = false;
    draw();
}

// Hides the totals for the same reason as setSection. The redraw also brings in or removes the two
// date fields, which belong to period 4 alone.
void ReportHome::setPeriod(int period)
{
    period_ = period;
    showResult_ = false;
    draw();
}

// Hides the result and clears the bounds before reading the dates, so a reversed range cannot
// leave the bounds of an earlier computation behind. On success showResult_ is set before there
// are new totals, so a caller has to compute them before the content is drawn.
bool ReportHome::calculate_time()
{
    showResult_ = false;
    Report::period() = {};
    const std::optional<ReportTime> time = ReportTime::of(period_, edtFrom_->text(), edtTo_->text());
    if (!time) {
        PeriodHeader::sayReversed();
        return false;
    }
    Report::period() = time->period;
    periodLabel_ = time->label;
    showResult_ = true;
    return true;
}

void ReportHome::calculate()
{
    // One computation at a time: a second request is dropped, not queued.
    if (isCalculating_)
        return;
    // A refused range still needs a redraw, because calculate_time has just hidden the totals.
    if (!calculate_time()) {
        draw();
        return;
    }
    // showResult_ is already true here while Report::totals() still holds the former figures. With
    // this flag set, frame() leaves the content out, so they are not drawn under the new period's
    // label.
    isCalculating_ = true;
    draw();
    busy(QStringLiteral("درحال پردازش اطلاعات..."), {.canselable = false, .showCircleProgress = false});
    // The copy is taken once the flagged balances are current, so debtors and creditors
    // read them as they are now.
    Continuation::whileAlive(Tables::mustUpdateAll(), this, [this](bool) { getReportData(); });
}

void ReportHome::getReportData()
{
    // The run and the section are captured here, before the work starts, so a section chosen
    // meanwhile does not change what the worker computes. The worker hands back its totals by
    // value, and Report::totals() is written only in the completion below.
    Continuation::whileAlive(DBWorker::run(
        [run = Report::totalsRun(), section = section_]() mutable -> std::optional<ReportTotals> {
            ReportPasses::calculate(run, section);
            return run.totals;
        },
        std::optional<ReportTotals>(), {.loadOnMemory = true}), this, [this](std::optional<ReportTotals> totals) {
            // An empty optional means that no totals came back. The earlier ones are then left in
            // place but hidden, and the message below tells the user.
            if (totals)
                Report::totals() = *totals;
            else
                showResult_ = false;
            // Has to be cleared before the draw at the end, or frame() would leave the content out
            // again.
            isCalculating_ = false;
            done();
            if (!totals)
                MyPopup::message(S::error(), {.desc = QStringLiteral("گزارش محاسبه نشد. لطفا دوباره تلاش کنید.")});
            draw();
        });
}

// Runs in three steps: the shared report state is emptied and named, the rows are built on a
// worker, and the finished run is installed and shown. The overlay set by busy() spans the worker
// step and keeps a second report from starting.
void ReportHome::execute(const QString& key, bool isExcel)
{
    const NamedReport* report = NamedReports::find(key);
    // An unknown key, or a request while the overlay is up, leaves before anything is cleared, so
    // the last report stays as it was.
    if (report == nullptr || waiting_)
        return;
    Report::arrayAll().clear();
    Report::excelArray().clear();
    Report::reportKey() = key;
    Report::reportTitle() = report->title;
    // A ranking page receives just the key, so no rows are built here and isExcel has no effect.
    if (report->ranking()) {
        Common::openActivity(MyNavi::knownPages().tops(key));
        return;
    }
    busy(QString(), {.canselable = false});
    // The run travels by value: the worker fills its own copy and returns it. The build function
    // is captured by itself, so the worker does not use the report pointer.
    Continuation::whileAlive(DBWorker::run(
        [run = Report::listRun(isExcel), build = report->build]() mutable {
            build(run);
            return run;
        },
        Report::listRun(isExcel)), this, [this](ReportRun run) {
            done();
            // Read before the move below, after which run must not be relied on.
            const bool excel = run.isExcel;
            // ReportDetails reads the rows and the title in its constructor, so the run has to be
            // installed before the page is opened.
            Report::install(std::move(run));
            if (excel)
                exportExcel(Report::reportTitle() + u'_' + MyDate::currentDateTimeForExport());
            else
                Common::openActivity(MyNavi::knownPages().reportDetails());
        });
}

void ReportHome::exportExcel(const QString& fileName)
{
    ExportHelper::showUserSelectColumePopup(Report::excelArray(), fileName, Report::reportTitle());
}

// waiting_ is what execute() tests, so each busy() needs a done() on every path of its completion.
// Without it the named reports would stay blocked.
void ReportHome::busy(const QString& text, const WaitOptions& options)
{
    waiting_ = true;
    startWait(text, options);
}

void ReportHome::done()
{
    waiting_ = false;
    endWait();
}

// Puts the page together from the current fields, top to bottom: app bar, choices, date range,
// period label, selection panel and totals. The two date fields are members made once in the
// constructor, so the dates typed in them outlast a redraw.
QWidget* ReportHome::frame()
{
    auto* page = new QWidget;
    page->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(
        {.openMenu = guarded([this] { openSideMenu(); }), .title = QStringLiteral("گزارشات"), .type = 0}));

    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(10);
    rows->addWidget(controls());
    if (period_ == 4)
        rows->addWidget(PeriodHeader::range(edtFrom_, edtTo_));
    if (!periodLabel_.isEmpty()) {
        auto* label = new MyText(periodLabel_, {.align = Qt::AlignCenter, .size = 13});
        label->setObjectName(QStringLiteral("reportPeriodLabel"));
        rows->addWidget(label);
    }
    // Null for the section that covers everything, which has no panel.
    if (QWidget* panel = getChk())
        rows->addWidget(panel);
    if (!isCalculating_)
        rows->addWidget(getContent());
    rows->addStretch(1);
    column->addWidget(MyScaffold::verticalScroll(body), 1);
    return page;
}

QWidget* ReportHome::controls()
{
    // These numbers are stored in section_ and passed on to ReportPasses and ReportBlocks. They
    // have to agree with the ReportPasses enumerators that getChk() switches on.
    auto* sections = new MySegmented({{QStringLiteral("اشخاص"), 0},
                                      {QStringLiteral("کالاها"), 1},
                                      {QStringLiteral("امورمالی"), 2},
                                      {QStringLiteral("سود و سرمایه"), 3},
                                      {QStringLiteral("همه"), 4}},
                                     section_, guarded([this](int value) { setSection(value); }));
    sections->setObjectName(QStringLiteral("reportSection"));
    auto* periods = MySegmented::periods(period_, guarded([this](int value) { setPeriod(value); }));
    periods->setObjectName(QStringLiteral("reportPeriod"));
    auto* compute = new MyBtn(guarded([this] { calculate(); }), Test::bold(QStringLiteral("محاسبه کن")),
                              {.icon = MyIcons::calculator(MyColors::text_always_white()), .key = QStringLiteral("reportCalculate"),
                               .type = 2});
    return MyWrap::row({labelled(QStringLiteral("بخش: "), sections), labelled(QStringLiteral("زمان: "), periods), compute},
                       {.spacing = 10, .centered = true});
}

// Builds the tick boxes of the section and, under them, a picker button for each group whose box
// is not ticked. Boxes and pickers are listed as data first, so that Profit can reuse the person
// and product entries of the other sections.
QWidget* ReportHome::getChk()
{
    // The flag is a pointer to member, so one handler can serve every box and write to
    // Report::selection() at the moment of the tick.
    struct Box {
        QString title;
        bool ReportSelection::* flag;
    };
    // The flag is the one of the matching box: the button appears only while it is false. The
    // count is taken when the panel is built, so a new choice needs a redraw to show.
    struct Picker {
        bool ReportSelection::* flag;
        QString text;
        qsizetype count;
        std::function<void()> open;
    };
    const ReportSelection& selection = Report::selection();
    const Box persons{QStringLiteral("همه اشخاص"), &ReportSelection::allPersons};
    const Box products{QStringLiteral("همه کالاها"), &ReportSelection::allProducts};
    const Picker personPicker{&ReportSelection::allPersons, QStringLiteral("انتخاب اشخاص ("),
                              selection.selectedPersons.size(), [this] { pickPersons(); }};
    const Picker productPicker{&ReportSelection::allProducts, QStringLiteral("انتخاب کالا ("),
                               selection.selectedProducts.size(), [this] { pickProducts(); }};
    QList<Box> boxes;
    QList<Picker> pickers;
    switch (section_) {
    case ReportPasses::Persons:
        boxes = {persons};
        pickers = {personPicker};
        break;
    case ReportPasses::Products:
        boxes = {products};
        pickers = {productPicker};
        break;
    case ReportPasses::Financial:
        boxes = {{QStringLiteral("همه گروههای هزینه"), &ReportSelection::allCostGroups}};
        pickers = {{&ReportSelection::allCostGroups, QStringLiteral("انتخاب گروه هزینه ("),
                    selection.selectedCostGroups.size(),
                    [this] { pickRecords(QStringLiteral("cost_group"), &ReportSelection::selectedCostGroups); }}};
        break;
    case ReportPasses::Profit:
        boxes = {persons, products, {QStringLiteral("همه خدمات"), &ReportSelection::allServices}};
        pickers = {personPicker, productPicker,
                   {&ReportSelection::allServices, QStringLiteral("انتخاب خدمات ("), selection.selectedServices.size(),
                    [this] { pickRecords(QStringLiteral("service"), &ReportSelection::selectedServices); }}};
        break;
    // Section 4 comes here: it offers no choice, and the selection made in other sections is left
    // untouched.
    default:
        return nullptr;
    }
    QList<QWidget*> checks;
    for (const Box& box : boxes) {
        checks << new MyCheckBox(selection.*box.flag, guarded([this, flag = box.flag](bool value) {
                                     Report::selection().*flag = value;
                                     draw();
                                 }),
                                 {.title = box.title});
    }
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("reportSelection"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#reportSelection { background: %1; border-radius: 10px; }").arg(MyColors::bg_gray().name()));
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(8, 6, 8, 6);
    inside->addWidget(MyWrap::row(checks, {.spacing = 8}));

    QList<QWidget*> buttons;
    // In Profit, with persons unticked and products and services ticked, only the person button is
    // made. With three persons chosen its number reads 3.
    for (const Picker& picker : pickers)
        if (!(selection.*picker.flag))
            buttons << pickerButton(picker.text, picker.count, picker.open);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panel);
    if (!buttons.isEmpty())
        column->addWidget(MyWrap::row(buttons, {.spacing = 8, .centered = true}));
    return box;
}

// The text arrives with its bracket still open; the count and the closing bracket are added here,
// so a text ending in "(" with a count of 3 ends in "(3)".
QWidget* ReportHome::pickerButton(const QString& text, qsizetype count, std::function<void()> open)
{
    return new MyBtn(guarded(std::move(open)), text + QString::number(count) + u')', {.type = 4});
}

void ReportHome::pickPersons()
{
    pickRecords(QStringLiteral("person"), &ReportSelection::selectedPersons);
}

// Serves persons, services and cost groups, told apart by the kind and by the list to write. The
// present ids go along as the picker's selection, and the ids it hands back replace the whole list
// instead of being added to it.
void ReportHome::pickRecords(const QString& kind, QList<qint64> ReportSelection::* list)
{
    Common::openActivity(MyNavi::knownPages().select({.kind = kind, .is_multi_select = true, .onPicked = guarded([this, list](const QList<qint64>& chosen) {
                               Report::selection().*list = chosen;
                               draw();
                           }), .selected_ids = Report::selection().*list}));
}

// Products are chosen by string keys, not by qint64 ids, so they cannot go through pickRecords.
void ReportHome::pickProducts()
{
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) {
                                      Report::selection().selectedProducts = keys;
                                      draw();
                                  }), .selected_ids = Report::selection().selectedProducts}));
}

QWidget* ReportHome::getContent()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("reportTotals"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The empty widget is still returned, because frame() adds it without a null check.
    if (!showResult_)
        return content;
    // The local name hides the member inside this method, hence the this-> in the lambda. All rows
    // of all blocks are given this one callback.
    const auto execute = guarded([this](const QString& key, bool isExcel) { this->execute(key, isExcel); });
    for (const TotalsBlock& block : ReportBlocks::of(section_)) {
        QList<QWidget*> rows;
        // The index starts from 0 again in each block.
        for (int i = 0; i < block.lines.size(); ++i)
            rows << new TotalsRow(block.lines.at(i), i, execute);
        column->addWidget(new MyExpandLayout(rows, block.title));
    }
    return content;
}

void ReportHome::openSideMenu()
{
    const auto& menu = MyNavi::knownPages().sideMenu;
    if (!menu)
        return;
    menu(guarded([this] {
        // The theme or the account changed: the database opens again before anything reads it.
        AccountData::open();
        // Has to follow the opening above, so that the update works on the database that is now
        // open. The main page is redrawn last, and only if the context supplied a way to do so.
        Tables::mustUpdateAll();
        draw();
        if (context_.redrawMain)
            context_.redrawMain();
    }));
}
