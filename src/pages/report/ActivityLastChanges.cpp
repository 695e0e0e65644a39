/*
 * Lists account changes and filters them at two levels. Section boxes change what is read, so they
 * call refresh(); kind boxes and the search work on rows already held, through applyChk(). load()
 * brings back the rows together with their texts, and both the search and buildRow() look texts up
 * by row, so the two must be replaced together. A tapped row goes to handelClick(), which picks
 * the view by table name.
 */
#include "pages/report/ActivityLastChanges.h"

#include <QHash>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "pages/report/ChangeLogRow.h"

namespace {

constexpr int kSearchPauseMs = 250;

// The kind boxes and the row strips take their colours from these three functions, so a box and
// the rows it governs match.
QColor colorAdded() { return MyColors::sell_color(); }
QColor colorEdited() { return MyColors::recive_color(); }
QColor colorRemoved() { return MyColors::buy_color(); }

// A row of filter boxes after its label, in a light box with rounded corners.
QWidget* filterRow(const QString& name, const QString& label, QList<QWidget*> boxes)
{
    // The label joins the boxes as the first item, so it wraps along with them.
    boxes.prepend(new MyText(Test::bold(label)));
    auto* panel = new QWidget;
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The #name selector limits the style to the panel itself; a bare background rule would also
    // reach the boxes inside it. For changeKinds the rule starts with "#changeKinds".
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }").arg(name, MyColors::bg_gray().name()));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(MyWrap::row(boxes, {.spacing = 8}));
    return panel;
}

} // namespace

// Both filters read members that are constructed after the RowsPage base, so they must not be
// called while the base is still being built.
ActivityLastChanges::ActivityLastChanges(const QString& userName, QWidget* parent)
    : RowsPage({.matches = [this](const ChangeRow& row, const QString& search) { return texts_.matches(row, search); },
                .keep = [this](const ChangeRow& row) { return kinds_.keeps(row.status); }},
               {.bar = {.hintText = QStringLiteral("جستجو"),
                        .mChange = [this] { searchPause_.start(); },
                        .title = QStringLiteral("لیست آخرین تغییرات"),
                        .type = 0},
                // An edit made from a row's page shows on return.
                .watched = {Person::TABLE, Buy_Sell::TABLE, Pay_Recive::TABLE, Product::TABLE, SKU::TABLE, InOut::TABLE,
                            Cost::TABLE, Cheque::TABLE, FundAcc::TABLE, Deposit::TABLE, Withdrawal::TABLE,
                            BackBuySell::TABLE}},
               parent)
    , userName_(userName)
    , currency_(G::currency())
{
    // Each change of the search text restarts the timer. Changes at 0, 100 and 200 ms therefore
    // lead to one search, at about 450 ms.
    searchPause_.setSingleShot(true);
    searchPause_.setInterval(kSearchPauseMs);
    connect(&searchPause_, &QTimer::timeout, this, &ActivityLastChanges::applyChk);
    refresh();
}

bool ActivityLastChanges::denied() const
{
    return !Access::isAdmin();
}

void ActivityLastChanges::load()
{
    // User, sections and currency are captured by value, so the worker reads its own copies and
    // never touches the page's members while boxes are being changed.
    loadUnderWait([user = userName_, sections = sections_, currency = currency_] { return ChangeLog::read(user, sections, currency); },
                  [this](ChangeLoad read) {
                     // The model searches with the text of the last pause; a pause still running ends now.
                     texts_ = std::move(read.texts);
                     // The texts are already in place at this point, because the search filter
                     // looks the new rows up in texts_.
                     rowsModel()->setRows(std::move(read.rows));
                     // applyChk() draws too, so one of the two branches is enough; calling both
                     // would draw twice.
                     if (searchPause_.isActive())
                         applyChk();
                     else
                         draw();
                 });
}

void ActivityLastChanges::applyChk()
{
    // A kind box can lead here while a typing pause is still running. The current search text is
    // taken now, so the timer has nothing left to do.
    searchPause_.stop();
    // The kinds are read by the model's filter at each showing.
    rowsModel()->setSearch(searchText());
    draw();
}

QList<QWidget*> ActivityLastChanges::header()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    column->addWidget(kindBoxes());
    column->addWidget(sectionBoxes());
    return {panel};
}

QWidget* ActivityLastChanges::kindBoxes()
{
    struct Box {
        QString title;
        bool ChangeLog::Kinds::* flag;
        QColor color;
    };
    const Box boxes[] = {{QStringLiteral("افزوده شده"), &ChangeLog::Kinds::added, colorAdded()},
                         {QStringLiteral("ویرایش شده"), &ChangeLog::Kinds::edited, colorEdited()},
                         {QStringLiteral("حذف شده"), &ChangeLog::Kinds::removed, colorRemoved()}};
    QList<QWidget*> items;
    for (const Box& box : boxes) {
        // The pointer to member lets one callback serve the three flags. The box also starts from
        // the flag's present value, so a rebuilt header shows the choices made before.
        items.append(new MyCheckBox(kinds_.*box.flag, guarded([this, flag = box.flag](bool value) {
                                        kinds_.*flag = value;
                                        applyChk();
                                    }),
                                    {.title = box.title, .color = box.color}));
    }
    return filterRow(QStringLiteral("changeKinds"), QStringLiteral("نوع تغییر: "), items);
}

QWidget* ActivityLastChanges::sectionBoxes()
{
    struct Box {
        QString title;
        bool ChangeLog::Sections::* flag;
    };
    const Box boxes[] = {{QStringLiteral("اشخاص"), &ChangeLog::Sections::persons},
                         {QStringLiteral("کالاها"), &ChangeLog::Sections::products},
                         {QStringLiteral("امور مالی"), &ChangeLog::Sections::financial}};
    QList<QWidget*> items;
    for (const Box& box : boxes) {
        items.append(new MyCheckBox(sections_.*box.flag, guarded([this, flag = box.flag](bool value) {
                                        sections_.*flag = value;
                                        refresh();
                                    }),
                                    {.title = box.title}));
    }
    return filterRow(QStringLiteral("changeSections"), QStringLiteral("بخش: "), items);
}

QWidget* ActivityLastChanges::buildRow(const ChangeRow& row)
{
    // Added is the fallback: a status that is neither edited nor removed gets this colour.
    QColor strip = colorAdded();
    if (row.status == ChangeLog::kEdited)
        strip = colorEdited();
    else if (row.status == ChangeLog::kRemoved)
        strip = colorRemoved();
    // The tap holds a copy of the row, so it stays valid when a later read replaces the rows in
    // the model.
    auto* tile = new ChangeLogRow(row, texts_.text(row), strip, guarded([row] { handelClick(row); }));
    tile->setObjectName(QStringLiteral("change_%1_%2").arg(row.table()).arg(row.id));
    return tile;
}

// Each table's own view opens its page (a person only above 0, a fund account by its type,
// a product by whether it has variants); a removed record's page opens all the same.
void ActivityLastChanges::handelClick(const ChangeRow& row)
{
    using View = void (*)(qint64);
    static const QHash<QString, View> views{
        {Person::TABLE, &Person::view},   {Buy_Sell::TABLE, &Buy_Sell::view}, {Pay_Recive::TABLE, &Pay_Recive::view},
        {Cheque::TABLE, &Cheque::view},   {Cost::TABLE, &Cost::view},         {FundAcc::TABLE, &FundAcc::view},
        {Withdrawal::TABLE, &Withdrawal::view}, {Deposit::TABLE, &Deposit::view}, {SKU::TABLE, &SKU::view},
        {InOut::TABLE, &InOut::view},     {Product::TABLE, &Product::view},   {BackBuySell::TABLE, &BackBuySell::view},
    };
    // A table without an entry yields a null pointer, and the tap then does nothing. A new kind of
    // change needs its table added here to be opened.
    if (const View view = views.value(row.table()))
        view(row.id);
}
