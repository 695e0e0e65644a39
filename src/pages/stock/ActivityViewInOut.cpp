/*
 * Shows one stock ledger row with its item, amounts, linked document and, for admins, the profit
 * of an output. load() reads the row into row_ and may start a profit calculation that answers
 * later; frame() builds the page from row_ and profit_, so that answer triggers a second draw. The
 * kind of row is told by which id is set, and its direction by whether INPUT is above 0. Texts,
 * discount and expiry are static functions of a row, independent of the page's state.
 */
#include "pages/stock/ActivityViewInOut.h"

#include <QHBoxLayout>
#include <QLocale>

#include <algorithm>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "data/product/Benefit.h"
#include "data/product/InOutSave.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/SegmentSwitch.h"
#include "kit/table/MyTableRow.h"
#include "pages/product/ActivityViewProduct_normal.h"

namespace {

QString money(double amount)
{
    return Formater::formaterBold(amount) + u' ' + G::currency();
}

// A percent as a plain decimal number: 10 shows as 10.0.
QString plainDecimal(double value)
{
    // Shortest form keeps 12.5 as it is and turns 10 into 10, which then gets its .0. Text with an
    // exponent is left alone, as a suffix after the exponent would not be a number.
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    return text.contains(u'.') || text.contains(u'e') ? text : text + QStringLiteral(".0");
}

} // namespace

ActivityViewInOut::ActivityViewInOut(qint64 inOutId, QWidget* parent)
    : Activity(parent)
    , id_(inOutId)
{
    watch({InOut::TABLE});
    refresh();
}

// Reads the row itself instead of row_, so the check does not depend on load() having run. A row
// whose INPUT is not above 0 is judged by the output right.
bool ActivityViewInOut::denied() const
{
    const InOut_i row = InOut::getInstance(id_);
    return Access::isDeny(row.INPUT > 0 ? QStringLiteral("view_input") : QStringLiteral("view_output"), id_);
}

// Profit is asked for only when the user is an admin, the row is an output, and the row is not
// marked as free of profit.
void ActivityViewInOut::load()
{
    row_ = InOut::getInstance(id_);
    if (!Access::isAdmin() || row_.OUTPUT <= 0 || row_.NO_BENEFIT == 1)
        return;
    // Numbers the request, so that only the latest one counts. If a reload starts run 2 while run
    // 1 is still working, the answer of run 1 finds profitRun_ at 2 and is dropped instead of
    // overwriting the newer figure.
    const quint64 run = ++profitRun_;
    Continuation::whileAlive(Benefit::getOutputBenefitByThread(id_), this, [this, run](double profit) {
        if (run != profitRun_)
            return;
        profit_ = profit;
        draw();
    });
}

bool ActivityViewInOut::productInput() const
{
    return row_.PRODUCT_ID > 0 && row_.INPUT > 0;
}

// The checks go product, service, invoice cost, and the first id above 0 decides. An invoice cost
// gets a name and unit but no title, and a row with none of these ids gives three empty texts.
ActivityViewInOut::Texts ActivityViewInOut::texts(const InOut_i& row)
{
    const bool input = row.INPUT > 0;
    if (row.PRODUCT_ID > 0) {
        const QString name = Product::getName(row.PRODUCT_ID);
        const QString unitless = QStringLiteral("تعداد");
        // A SKU row shows the product's name followed by the SKU's, and takes its unit from the
        // product.
        return {.name = row.SKU_ID > 0 ? name + u' ' + SKU::getName(row.SKU_ID) : name,
                .unit = row.IS_SUB == 1 ? Product::getSubUnit(row.PRODUCT_ID, unitless) : Product::getUnit(row.PRODUCT_ID, unitless),
                .title = input ? QStringLiteral("اطلاعات ورودی کالا") : QStringLiteral("اطلاعات خروجی کالا")};
    }
    const QString unit = QStringLiteral("عدد");
    if (row.SERVICE_ID > 0)
        return {.name = Service::getName(row.SERVICE_ID),
                .unit = Service::getUnit(row.SERVICE_ID, unit),
                .title = input ? QStringLiteral("خدمت دریافت شده") : QStringLiteral("خدمت ارایه شده")};
    if (row.INVOICE_COST_ID > 0)
        return {.name = InvoiceCost::getName(row.INVOICE_COST_ID), .unit = InvoiceCost::getUnit(row.INVOICE_COST_ID, unit)};
    return {};
}

// The percent wins when both kinds of discount are set. With OFF_PERCENT 10 and FEE 5000, 10 / 100
// gives 0.1, times 5000 is 500, so the text is (10.0%) followed by 500 and the currency. With
// neither above 0 the text is empty.
QString ActivityViewInOut::discountText(const InOut_i& row)
{
    if (row.OFF_PERCENT > 0)
        return u'(' + plainDecimal(row.OFF_PERCENT) + QStringLiteral("%) ")
            + money(Common::multiply(Common::devide(row.OFF_PERCENT, 100), row.FEE));
    if (row.OFF > 0)
        return money(row.OFF);
    return {};
}

QString ActivityViewInOut::expiryText(const InOut_i& row)
{
    // A text of two characters or fewer cannot be a date, so it is returned without counting days.
    if (row.EXPIRY_DATE.size() <= 2)
        return row.EXPIRY_DATE;
    // The row's expiry type goes along as a flag, true for any type other than 0.
    const qint64 days = MyDate::dayUntilToday(row.EXPIRY_DATE, row.EXPIRY_DATE_TYPE != 0);
    return row.EXPIRY_DATE + u' ' + ActivityViewProduct_normal::expiryNote(days);
}

QString ActivityViewInOut::linkedDocument() const
{
    QString text;
    if (const qint64 buyer = Buy_Sell::get_buyer_id(row_.BUY_SELL_ID); buyer >= 1)
        text = QStringLiteral("فروش به ") + Test::bold(Person::getName(buyer));
    // Checked after the buyer, so if both were found the purchase text would replace the sale
    // text.
    if (const qint64 seller = Buy_Sell::get_seller_id(row_.BUY_SELL_ID); seller > 0)
        text = QStringLiteral("خرید از ") + Test::bold(Person::getName(seller));
    return text + QStringLiteral(". برای مشاهده سند مربوطه کلیک کنید.");
}

// Goes from the most specific item to the least: a SKU row also carries its product, so testing
// the product first would open the wrong page. An invoice cost is what remains when the other
// three ids are unset.
void ActivityViewInOut::openItem() const
{
    if (row_.SKU_ID >= 1)
        SKU::view(row_.SKU_ID);
    else if (row_.PRODUCT_ID >= 1)
        Product::view(row_.PRODUCT_ID);
    else if (row_.SERVICE_ID >= 1)
        Service::view(row_.SERVICE_ID);
    else
        InvoiceCost::view(row_.INVOICE_COST_ID);
}

// Rows are added in display order. The values are taken from row_ now, but a tap on the item name
// runs openItem(), which reads row_ at that moment.
QList<MyTableRow> ActivityViewInOut::details(const Texts& texts) const
{
    const bool input = row_.INPUT > 0;
    QList<MyTableRow> rows{
        {.title = QStringLiteral("نام کالا/خدمات"), .value = Test::bold(texts.name), .onTap = [this] { openItem(); }},
        {.title = QStringLiteral("مقدار / تعداد"),
         .value = Formater::formaterBold(std::max(row_.INPUT, row_.OUTPUT)) + u' ' + texts.unit},
        {.title = QStringLiteral("قیمت هر ") + texts.unit, .value = money(row_.FEE)},
    };
    // The cost price belongs to pure service rows; the product test matches texts(), where a
    // product id outranks a service id.
    if (row_.SERVICE_ID > 0 && row_.PRODUCT_ID <= 0)
        rows.append({.title = QStringLiteral("قیمت تمام شده هر ") + Test::bold(texts.unit), .value = money(row_.SERVICE_FIX_PRICE)});
    rows.append({.title = QStringLiteral("تخفیف"), .value = discountText(row_)});
    if (row_.PRODUCT_ID > 0)
        rows.append({.title = QStringLiteral("انبار"), .value = Test::bold(Store::getName(row_.STORE_ID))});
    if (row_.BUY_SELL_ID > 0) {
        // Copied so that the tap opens the document this row was built for, whatever row_ holds by
        // then.
        const qint64 invoice = row_.BUY_SELL_ID;
        rows.append({.title = QStringLiteral("سند متصل به"),
                     .value = linkedDocument(),
                     .third = Test::blue(QStringLiteral("مشاهده سند")),
                     .onTap = [invoice] { Buy_Sell::view(invoice); }});
    }
    const QString elapsed = Test::small(QStringLiteral(" (") + Common::timeDifferent(row_.INSERT_TIME_MILLI) + u')');
    rows.append({.title = input ? QStringLiteral("تاریخ ورود") : QStringLiteral("تاریخ خروج"),
                 .valueView = new MyText(Test::bold(row_.DATE_TIME) + elapsed,
                                         {.size = 13, .textDirection = Qt::LeftToRight})});
    rows.append({.title = QStringLiteral("اطلاعات بیشتر"), .value = Test::bold(row_.INFO)});
    if (productInput())
        rows.append({.title = QStringLiteral("تاریخ انقضا"), .value = Test::bold(expiryText(row_))});
    // Zero is also the value before the calculation answers, so the row appears with the redraw
    // that follows a positive result. A loss is not listed.
    if (profit_ > 0)
        rows.append({.title = QStringLiteral("سود"), .value = money(profit_)});
    // Only the header row of a production carries this marker; the formula is looked up by the
    // movement's own id, not the product's.
    if (row_.PRODUCTION_INOUT_ID == InOut::PRODUCTION_HEADER)
        rows.append({.title = QStringLiteral("فرمول ساخت محصول"), .valueView = Product::getFormulaAsWidgetForInOut(row_.ID)});
    return rows;
}

// The refresh runs after a refusal too: the switch has already moved under the user's finger, and
// rebuilding it from the stored IS_FINISH puts it back.
void ActivityViewInOut::setFinish(int finish)
{
    if (const SaveResult saved = InOutSave::setFinish(id_, finish); !saved.ok())
        MyPopup::message(saved.title, {.desc = saved.text});
    refresh();
}

QWidget* ActivityViewInOut::frame()
{
    const Texts shown = texts(row_);
    QList<QWidget*> children;
    if (row_.NO_BENEFIT == 1)
        children << new MyText(QStringLiteral("این خروجی شامل سود نمیباشد."), {.align = Qt::AlignCenter});
    // The finish question is asked for product inputs only; outputs, services and invoice costs go
    // straight to the details.
    if (productInput()) {
        auto* line = new QWidget;
        auto* layout = new QHBoxLayout(line);
        layout->addStretch();
        layout->addWidget(new MyText(QStringLiteral("آیا این ورودی به اتمام رسیده است؟ ")));
        layout->addWidget(new SegmentSwitch({{QStringLiteral("خیر"), 0}, {QStringLiteral("بله"), 1}}, int(row_.IS_FINISH),
                                            guarded([this](int finish) { setFinish(finish); })));
        layout->addStretch();
        children << line;
    }
    children << new MyExpandLayout({MyTableRow::myTable(details(shown))}, QStringLiteral("اطلاعات تکمیلی"));

    const auto redraw = guarded([this] { refresh(); });
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    // Stays empty when no editor is registered. Otherwise the editor is opened by id alone: the
    // zeros and false are placeholders, since an edit takes the item and direction from the stored
    // row.
    std::function<void()> edit;
    if (const auto& editor = MyNavi::knownPages().addOrEditInputOutput)
        edit = [editor, id = id_] { Common::openActivity(editor(id, 0, 0, false)); };
    return MyScaffold::getViewUi(edit, children, this, shown.title,
                                 {.id = id_,
                                  .onRefresh = redraw,
                                  .right_fun = guarded([this, close] {
                                      // Removing the row from the menu closes this page through
                                      // onRemoved, as there would be no movement left to show.
                                      if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("in_out")))
                                          menu(id_, {.context = this, .onRemoved = close});
                                  }),
                                  .table_name = InOut::TABLE});
}
