/*
 * Turns the figures of a product or SKU into the sections of its page. Most sections are a list of
 * MyTableRow made into one table and put in a titled MyExpandLayout. The statistics read their
 * averages and sums from Product and InOut during the call, while the profit, the stock and the
 * online-shop values are passed in by the page. Money in the tables ends in the currency, and
 * quantities end in the unit suffix of the Stock they belong to.
 */
#include "pages/product/ProductViewParts.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/ProgressCircle.h"
#include "kit/TintedIcon.h"
#include "pages/product/ProductUi.h"

QString ProductViewParts::price(double value)
{
    return Formater::formaterBold(value) + u' ' + G::currency() + u' ';
}

QWidget* ProductViewParts::header(const QString& name)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 4, 12, 8);
    // Together with the stretch after the name, this keeps the icon and the name side by side in
    // the middle.
    row->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(TintedIcon::pixmap(MyIcons::sale_tag(Qt::black), MyColors::text_black(), 20));
    row->addWidget(icon);
    auto* text = new MyText(name.isEmpty() ? QStringLiteral("-") : name, {.bold = true, .height = 0, .size = 16});
    text->setObjectName(QStringLiteral("header"));
    row->addWidget(text);
    row->addStretch(1);
    return line;
}

// With buyRows the table has five rows; without it only the average selling price and the total
// received remain, and the buying sums are not even queried.
QWidget* ProductViewParts::statistics(qint64 id, const QString& kind, const StatisticsOptions& options)
{
    QList<MyTableRow> rows;
    if (options.buyRows)
        rows.append({.title = QStringLiteral("میانگین قیمت خرید"), .value = price(Product::getProductAvarageBuyPrice(id, kind))});
    rows.append({.title = QStringLiteral("میانگین قیمت فروش"), .value = price(Product::getProductAvarageSellPrice(id, kind))});
    if (options.buyRows) {
        rows.append({.title = QStringLiteral("کل مبلغ پرداختی در ازای خرید کالا"),
                     .value = price(InOut::getProductAllPay(id, {.table_name = kind}))});
    }
    rows.append({.title = QStringLiteral("کل مبلغ دریافتی در ازای فروش کالا"),
                 .value = price(InOut::getProductAllIncomes(id, kind))});
    if (options.buyRows)
        rows.append(profitRow(options));
    return new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("آمار کالا"));
}

MyTableRow ProductViewParts::profitRow(const StatisticsOptions& options)
{
    // A profit still being computed counts as 0 here, so the row carries the profit label until
    // the figure is known. A result of exactly 0 is labelled as profit too.
    const bool loss = options.profit.value_or(0) < 0;
    const QString lossLabel = QStringLiteral("ضرر کل از فروش کالا");
    MyTableRow profit{.title = loss ? (options.redLoss ? Test::red(lossLabel) : lossLabel) : QStringLiteral("سود کل از فروش کالا")};
    if (!options.profit) {
        // The circle sits in a plain widget with its own layout, so it stays at the leading edge
        // of the cell instead of being stretched or centred.
        auto* circle = new QWidget;
        auto* at = new QHBoxLayout(circle);
        at->setContentsMargins(0, 0, 0, 0);
        at->addWidget(new ProgressCircle(18), 0, Qt::AlignLeading);
        profit.valueView = circle;
    } else {
        const double value = *options.profit;
        // For -500 with redLoss the amount is red and loses its sign, as the red label already
        // says loss; without redLoss it goes through price() like other amounts.
        profit.value = options.redLoss ? Test::bold(Formater::redIfMinus(value)) + u' ' + G::currency() + u' ' : price(value);
    }
    return profit;
}

QWidget* ProductViewParts::stock(const Stock& stock)
{
    // Captures `stock` by reference, which holds because the lambda is used only within this call.
    const auto quantity = [&stock](double value) { return Formater::formaterBold(value) + u' ' + stock.suffix; };
    QList<MyTableRow> rows{{.title = QStringLiteral("ورودی کل"), .value = quantity(stock.total.INPUT)},
                           {.title = QStringLiteral("خروجی کل"), .value = quantity(stock.total.OUTPUT)},
                           {.title = QString(), .isDivider = true}};
    for (const inventory_i& store : stock.stores) {
        // A store's shortage shows in red, without its sign.
        rows.append({.title = Store::getName(store.STORE_ID), .value = Formater::redIfMinus(store.INVENTORY) + u' ' + stock.suffix});
    }
    // The total is worked out from the overall input and output, not by adding up the store rows.
    // With 10 in and 12 out it is -2 and the whole text turns red.
    const double left = Common::sum2(stock.total.INPUT, -stock.total.OUTPUT);
    rows.append({.title = QStringLiteral("موجودی کل"), .value = left < 0 ? Test::red(quantity(left)) : quantity(left)});
    QList<QWidget*> children{MyTableRow::myTable(rows)};
    // A null button means the statement page is not registered; the section then shows its table
    // alone.
    if (QWidget* button = statementButton(stock.statementTable, stock.statementId))
        children.append(button);
    return new MyExpandLayout(children, QStringLiteral("موجودی"));
}

QWidget* ProductViewParts::statementButton(const QString& table, qint64 id)
{
    const auto& statement = MyNavi::knownPages().statement;
    if (!statement)
        return nullptr;
    // The lambda copies the page function, the table and the id, so a later tap does not depend on
    // this call's arguments.
    return ProductUi::centred(new MyBtn([statement, table, id] { Common::openActivity(statement(table, id)); },
                                        QStringLiteral("برای مشاهده لیست ورودی و خروجی کالا روی این قسمت کلیک کنید."),
                                        {.key = QStringLiteral("statement"), .type = 6}));
}

QWidget* ProductViewParts::online(qint64 isOnline, double off, const QString& info, const QString& keyValues)
{
    // Each pair brings its own line break in front, so the list starts on a fresh line of the
    // cell, and no pairs leave the cell empty.
    QString pairs;
    for (const KeyValue& pair : Product::convertStringToKeyValue(keyValues))
        pairs += u'\n' + pair.key + QStringLiteral(" : ") + Test::bold(pair.value.toString());
    // Only the value 1 counts as active; 0 and every other number show as inactive. The discount
    // is printed as a percentage as it stands, so 15 reads as 15 ٪.
    const QList<MyTableRow> rows{
        {.title = QStringLiteral("وضعیت نمایش در آنلاین شاپ"),
         .value = isOnline == 1 ? Test::gold(QStringLiteral("فعال")) : QStringLiteral("غیرفعال")},
        {.title = QStringLiteral("تخفیف آنلاین شاپ"), .value = Formater::formaterBold(off) + QStringLiteral(" ٪ ")},
        {.title = QStringLiteral("معرفی کالا"), .value = info},
        {.title = QStringLiteral("ویژگیهای کالا"), .value = pairs},
    };
    return new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("آنلاین شاپ"));
}
