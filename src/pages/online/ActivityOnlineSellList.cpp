/*
 * Shows the server's record of online sales as a searchable list that is only read, never changed.
 * Opening the page or pulling it down leads to load(), which empties the rows and asks the server;
 * onSales() turns the JSON answer into rows and redraws. Texts are converted once, on arrival, so
 * the search and the rows work on the same date and description. Each sale also carries its place
 * in the server's list, which is its row id and what shown() reports.
 */
#include "pages/online/ActivityOnlineSellList.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/list/ListRow.h"
#include "net/ServerActions.h"

namespace {

constexpr int kIconSize = 20;

QLabel* icon(const QIcon& picture)
{
    auto* label = new QLabel;
    label->setPixmap(picture.pixmap(kIconSize, kIconSize));
    return label;
}

// An icon, then the text, at the start of the row.
QHBoxLayout* iconLine(const QIcon& picture, MyText* text)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(icon(picture));
    line->addWidget(text, 1);
    return line;
}

} // namespace

// The place in the list serves as the row id because buy_sell_id may be 0 for sales without a
// local one, and so need not be unique.
ActivityOnlineSellList::ActivityOnlineSellList(QWidget* parent)
    : RowsPage({.id = &Sale::at,
                .matches =
                    [](const Sale& sale, const QString& lower) {
                        // Each text is lower-cased to meet a query that is already in lower case.
                        // The amount is matched in its plain form: 1500 is found by "1500" or
                        // "500.0", but not by "1,500".
                        return decimalText(sale.amount).contains(lower) || sale.date.toLower().contains(lower)
                            || sale.info.toLower().contains(lower) || sale.pay_code.toLower().contains(lower);
                    },
                .narrow = true,
                .readShowsAll = true},
               {.bar = {.hintText = QStringLiteral("جستجو در فروشها"), .title = QStringLiteral("فروشها")}, .pullToReload = true},
               parent)
{
    refresh();
}

QString ActivityOnlineSellList::decimalText(double amount)
{
    // Fixed notation writes every digit out: the largest double takes 309 digits and the tiniest
    // ones about 326 characters, so 400 is enough and the result's error code is not read.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    // The shortest form of a whole number has no point, so 1500 becomes "1500.0" while 0.5 stays
    // as it is. Infinity and NaN are left without the suffix.
    if (std::isfinite(amount) && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QWidget* ActivityOnlineSellList::frame()
{
    // loaded_ is not set back by a reload, so the loading screen belongs only to the time before
    // the first good answer.
    return loaded_ ? ListPage::frame() : Common::loading_screen(QStringLiteral("درحال دریافت اطلاعات"));
}

QList<int> ActivityOnlineSellList::shown() const
{
    // Follows the rows after the search: if only the first and third sales match, in that order,
    // the result is 0 and 2.
    QList<int> places;
    for (const Sale& sale : arrayToShow())
        places.append(sale.at);
    return places;
}

QWidget* ActivityOnlineSellList::buildRow(const Sale& sale)
{
    // A row without its sale does nothing.
    auto* card = new ListRow(
        [id = sale.buy_sell_id] {
            if (id > 0)
                Buy_Sell::view(id);
        },
        {});
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(4);
    const QString amount = Test::bold(Formater::formater(sale.amount)) + QLatin1Char(' ')
        + Test::small(G::currency());
    column->addLayout(iconLine(MyIcons::payment(MyColors::text_black()), new MyText(amount)));
    // The payment code is the only sign of payment: when it is empty, the red "not paid" text and
    // the cross replace the code and the green mark.
    const bool paid = !sale.pay_code.isEmpty();
    const QString code = QStringLiteral("کد پرداخت: ")
        + (paid ? Test::bold(sale.pay_code) : Test::red(QStringLiteral("پرداخت انجام نشده")));
    column->addLayout(iconLine(paid ? MyIcons::verified(MyColors::green()) : MyIcons::cross(MyColors::text_black()), new MyText(code)));
    if (!sale.info.isEmpty())
        column->addWidget(new MyText(sale.info));
    auto* date = new MyText(sale.date, {.color = MyColors::text_gray(), .size = 12});
    column->addWidget(date, 0, Qt::AlignTrailing);
    return card;
}

void ActivityOnlineSellList::load()
{
    // The old rows go before the request, so a reload that fails leaves an empty list and not
    // outdated sales.
    rowsModel()->setRows({});
    ServerActions::pay_list(this, [this](const HttpReply& reply) { onSales(reply); });
}

void ActivityOnlineSellList::onSales(const HttpReply& reply)
{
    // The server's refusal is told before any status.
    if (reply.body == "error") {
        MyPopup::message(S::attention(), {.desc = S::error_try_again_later()});
    } else if (reply.statusCode == 200) {
        QList<Sale> sales;
        // A body that is not a JSON array yields no entries, and the page then counts as loaded
        // with an empty list.
        for (const QVariant& entry : QJsonDocument::fromJson(reply.body).array().toVariantList()) {
            const QVariantMap json = entry.toMap();
            // The size is read before the append takes effect, so the first sale gets place 0 and
            // each place equals the index in sales().
            sales.append({.buy_sell_id = Test::tInt(json, QStringLiteral("buy_sell_id")),
                          .amount = Test::tDouble(json, QStringLiteral("amount")),
                          .pay_code = Test::tString(json, QStringLiteral("pay_code")),
                          .date = MyDate::convertToShamsi(Test::tString(json, QStringLiteral("add_date"))),
                          .info = Test::tString(json, QStringLiteral("info")).replace(QStringLiteral("<br>"), QStringLiteral("\n")),
                          .at = int(sales.size())});
        }
        loaded_ = true;
        rowsModel()->setRows(std::move(sales));
    } else {
        Common::handel_connection_error(reply);
    }
    // Every outcome ends in a redraw; loaded_ and the rows must be set before it because frame()
    // and isEmpty() read them.
    draw();
}
