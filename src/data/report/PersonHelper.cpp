/*
 * Builds the person-side reports from the invoice, payment and person tables, in one of two modes
 * carried by the run. A totals run adds sums to the run's totals and ignores the report key; a
 * list run uses the key to choose records and hands each to a row maker, for the screen or for
 * export. In the three builders that read those tables themselves, the person selection is tested
 * before any amount is counted. For exports the header is made last, because it is put in front of
 * the rows already there. The business itself appears as party -1 throughout.
 */
#include "data/report/PersonHelper.h"

#include <QSet>

#include <algorithm>
#include <optional>

#include "core/ExactSum.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/person/PersonGroup.h"
#include "data/product/LedgerQuery.h"

namespace {

// These must equal the keys in the named report table letter for letter. A key that matches none
// is no error; the list simply gets no data rows.
const QString kPersonList = QStringLiteral("person_list");
const QString kBuy = QStringLiteral("buy");
const QString kSell = QStringLiteral("sell");
const QString kPay = QStringLiteral("pay");
const QString kRecive = QStringLiteral("recive");
const QString kDebtors = QStringLiteral("person_by_debt");
const QString kCreditors = QStringLiteral("person_by_request");

// The live persons, read once a run; the business (-1) always counts, no party (0) never.
QSet<qint64> livePersons()
{
    QSet<qint64> live{-1};
    LedgerQuery rows(nullptr, QStringLiteral("SELECT person_id FROM person WHERE remove = 0"));
    while (rows.next())
        live.insert(rows.integer(0));
    return live;
}

// Person::getName over the names read once.
QString nameOf(const QHash<qint64, QString>& names, qint64 id)
{
    // An identifier missing from the map gives an empty name. The business is asked for
    // separately, so the map need not hold it.
    return id == -1 ? Person::getName(-1) : names.value(id);
}

// A person's dealings over some days, in exact decimal.
struct Dealings {
    // Amounts stay in exact sums until record() turns them into doubles, so rounding does not
    // build up over many small additions.
    ExactSum buy;
    ExactSum sell;
    ExactSum pay;
    ExactSum receive;

    Person_i record() const
    {
        // Only the four sums are filled; the identifier, name and other fields keep their
        // defaults, so this is not a full person record.
        return {.SELL = sell.value(), .BUY = buy.value(), .PAY = pay.value(), .RECEIVE = receive.value()};
    }
};

bool inDays(qint64 day, qint64 start, qint64 end)
{
    // Only both bounds at 0 mean every day. One zero is still a bound: 0 to 20240105 takes
    // everything up to that day, while 20240101 to 0 takes nothing.
    return (start == 0 && end == 0) || (day >= start && day <= end);
}

// The dealings of every party over the days, or of one person only: an invoice counts as a
// buy of each of its sides when the business bought, else as a sale; a payment counts as a
// receipt of its payer and as a payment of its receiver.
QHash<qint64, Dealings> dealings(qint64 start, qint64 end, std::optional<qint64> person = std::nullopt)
{
    // When one person is asked for, the other side of each record gets an entry too, but only with
    // what it shares with that person. Only the asked person's entry is then complete.
    QHash<qint64, Dealings> parties;
    const int year = G::year();
    // The values follow the order of the placeholders in the text: the year condition comes first,
    // then the person once for each side.
    const QList<qint64> params = person ? QList<qint64>{year, *person, *person} : QList<qint64>{year};
    const QString invoices = QStringLiteral("SELECT amount, date_time, buyer_id, seller_id FROM buy_sell WHERE remove = 0")
        + G::yearQuery() + (person ? QStringLiteral(" AND (buyer_id = ? OR seller_id = ?)") : QString());
    LedgerQuery invoice(nullptr, invoices, params);
    while (invoice.next()) {
        if (!inDays(invoice.dateOnly(1), start, end))
            continue;
        const double amount = invoice.amount(0);
        const qint64 buyer = invoice.integer(2);
        const qint64 seller = invoice.integer(3);
        const auto add = [&](qint64 side) {
            // The buyer decides the sum for both sides. With buyer -1, seller 7 and amount 500,
            // both -1 and 7 get 500 under buy, so a person's buy is what the business bought from
            // them.
            Dealings& sums = parties[side];
            (buyer == -1 ? sums.buy : sums.sell).add(amount);
        };
        add(buyer);
        // An invoice with the same party on both sides would otherwise be counted twice for it.
        if (seller != buyer)
            add(seller);
    }
    const QString payments = QStringLiteral("SELECT amount, date_time, payer_id, receiver_id FROM pay_recive WHERE remove = 0")
        + G::yearQuery() + (person ? QStringLiteral(" AND (payer_id = ? OR receiver_id = ?)") : QString());
    LedgerQuery payment(nullptr, payments, params);
    while (payment.next()) {
        if (!inDays(payment.dateOnly(1), start, end))
            continue;
        const double amount = payment.amount(0);
        const qint64 payer = payment.integer(2);
        const qint64 receiver = payment.integer(3);
        // The sums are named from the business's view: when 7 pays 300 to -1, the 300 is added to
        // the receive of 7 and to the pay of -1. A payment to oneself counts only as a receipt.
        parties[payer].receive.add(amount);
        if (receiver != payer)
            parties[receiver].pay.add(amount);
    }
    return parties;
}

// The person's groups as emoji and name, joined by " - ".
QString groupsText(const QString& groups)
{
    const QList<PersonGroup_i> all = PersonGroup::getPersonGroupArray();
    QString text;
    // The groups are stored as identifiers separated by '#'. A piece that matches no existing
    // group, such as one deleted since, is skipped.
    for (const QString& piece : groups.split(u'#')) {
        const qint64 id = Test::tInt(piece);
        const auto group = std::find_if(all.begin(), all.end(), [id](const PersonGroup_i& g) { return g.ID == id; });
        if (group != all.end())
            text += group->EMOJI + group->NAME + QStringLiteral(" - ");
    }
    // Each match adds a separator after itself, so the one left at the end is taken off here.
    return Test::replace_last(text, QStringLiteral(" - "));
}

// Room for as many more rows as `table` has records whose `side` is the business: a list of
// a hundred thousand rows is written once, not moved each time it grows. The side's index
// counts them without reading the records.
void reserveRows(ReportRun& run, const QString& table, const QString& side)
{
    // The names go into the text because SQL cannot bind identifiers, so pass only fixed names.
    // The count ignores removed records, the year and the selection, which makes it an upper limit
    // for the rows, not their number.
    LedgerQuery count(nullptr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = -1").arg(table, side));
    if (count.next())
        run.reserveRows(count.integer(0));
}

void sortOldestFirst(QList<ReportDetailStruct>& rows)
{
    stableSortRows(rows, [](const ReportDetailStruct& row) { return row.dateLong; });
}

} // namespace

void PersonHelper::getPersons(ReportRun& run)
{
    const QList<qint64> persons = Report::addedIn(Person::TABLE, run.period);
    if (run.totalsMode()) {
        // Set rather than added, unlike the sums of the other reports. The person selection is not
        // applied to this count.
        run.totals.personCount = persons.size();
        return;
    }
    if (run.reportKey != kPersonList)
        return;
    // The export maker loads each person's record itself, so the names are read only for the
    // screen list.
    const QHash<qint64, QString> names = run.isExcel ? QHash<qint64, QString>() : Person::names();
    for (const qint64 id : persons) {
        if (!run.selection.personPasses(id))
            continue;
        if (run.isExcel)
            getPersonForExcel(run, id);
        else
            getPersonCusrorForListArray(run, id, names.value(id));
    }
    // Identifier 0 asks for the header. It must follow the loop, and it is written even when no
    // person passed.
    if (run.isExcel)
        getPersonForExcel(run, 0);
}

void PersonHelper::buy_sell(ReportRun& run)
{
    const QSet<qint64> live = livePersons();
    const QHash<qint64, QString> names = run.totalsMode() || run.isExcel ? QHash<qint64, QString>() : Person::names();
    ExactSum buys;
    ExactSum sells;
    // The sums start from what the run already holds and are written back whole at the end, so the
    // result adds to the earlier totals. The caller has to zero them first to get a fresh figure.
    buys.add(run.totals.buyTotal);
    sells.add(run.totals.sellTotal);
    if (!run.totalsMode() && !run.isExcel)
        reserveRows(run, QStringLiteral("buy_sell"), run.reportKey == kBuy ? QStringLiteral("buyer_id")
                                                                         : QStringLiteral("seller_id"));
    LedgerQuery invoice(nullptr,
                        QStringLiteral("SELECT buy_sell_id, buyer_id, seller_id, amount, date_time FROM buy_sell "
                                       "WHERE remove = 0")
                            + G::yearQuery(),
                        {G::year()});
    while (invoice.next()) {
        const qint64 buyer = invoice.integer(1);
        const qint64 seller = invoice.integer(2);
        // The business is -1, so the larger identifier is the person: buyer -1 and seller 12 give
        // 12. Sides -1 and 0 give 0, which is never in the live set, so an invoice without a
        // person is dropped.
        const qint64 party = std::max(buyer, seller);
        if (!run.selection.personPasses(party) || !live.contains(party))
            continue;
        const qint64 day = invoice.dateOnly(4);
        if (run.totalsMode()) {
            // The period test for totals depends on the millisecond bounds being set, the one for
            // lists on the day bounds, though both then compare the day.
            if (run.period.totalsTake(day))
                (buyer == -1 ? buys : sells).add(invoice.amount(3));
            continue;
        }
        // The condition groups as buy, or else sell with the business as seller; under any other
        // key no invoice is taken.
        const bool taken = run.reportKey == kBuy ? buyer == -1 : run.reportKey == kSell && seller == -1;
        if (!taken || !run.period.listTakes(day))
            continue;
        if (run.isExcel)
            getBuySellForExcel(run, invoice.integer(0));
        else
            getBuySellCusrorForListArray(run, invoice, names);
    }
    if (run.totalsMode()) {
        run.totals.buyTotal = buys.value();
        run.totals.sellTotal = sells.value();
        return;
    }
    // The query sets no order, so the screen rows are sorted here. An export run leaves this list
    // empty and keeps its rows in the query's order.
    sortOldestFirst(run.rows);
    if (run.isExcel)
        getBuySellForExcel(run, 0);
}

void PersonHelper::pay_recive(ReportRun& run, bool is_pay)
{
    // Totals need no key, so only a list run with a foreign key stops here, before anything is
    // read.
    if (!run.totalsMode() && run.reportKey != kPay && run.reportKey != kRecive)
        return;
    const QSet<qint64> live = livePersons();
    const QHash<qint64, QString> names = run.totalsMode() || run.isExcel ? QHash<qint64, QString>() : Person::names();
    ExactSum pays;
    ExactSum recives;
    pays.add(run.totals.payTotal);
    recives.add(run.totals.reciveTotal);
    // The business and an absent party skip the selection, but every real person must be selected.
    // With only 7 selected, 7 to -1 passes and 7 to 9 does not.
    const auto passes = [&run](qint64 side) { return side < 1 || run.selection.personPasses(side); };
    LedgerQuery payment(nullptr,
                        QStringLiteral("SELECT pay_recive_id, payer_id, receiver_id, amount, date_time FROM pay_recive "
                                       "WHERE remove = 0")
                            + G::yearQuery(),
                        {G::year()});
    while (payment.next()) {
        const qint64 payer = payment.integer(1);
        const qint64 receiver = payment.integer(2);
        // The live check also drops a party of 0, so past this point each side is either the
        // business or a live person.
        if (!passes(payer) || !passes(receiver) || !live.contains(payer) || !live.contains(receiver))
            continue;
        const qint64 day = payment.dateOnly(4);
        const bool betweenPersons = payer >= 1 && receiver >= 1;
        if (run.totalsMode()) {
            if (!run.period.totalsTake(day))
                continue;
            const double amount = payment.amount(3);
            if (payer == -1) {
                pays.add(amount);
            } else if (receiver == -1) {
                recives.add(amount);
            } else if (betweenPersons) {
                // Money passing between two persons raises both totals by the same amount: 200
                // from 7 to 9 adds 200 to each, leaving their difference unchanged.
                pays.add(amount);
                recives.add(amount);
            }
            continue;
        }
        // A payment between two persons is in both lists.
        const bool taken = betweenPersons || (run.reportKey == kPay ? payer == -1 : receiver == -1);
        if (!taken || !run.period.listTakes(day))
            continue;
        if (run.isExcel)
            getPayReciveForExcel(run, payment.integer(0), is_pay);
        else
            getPayReciveCusrorForListArray(run, payment, names, is_pay);
    }
    if (run.totalsMode()) {
        run.totals.payTotal = pays.value();
        run.totals.reciveTotal = recives.value();
        return;
    }
    // Must stay after the loop: the row maker also puts each row in front, so a header made
    // earlier would end up at the bottom.
    if (run.isExcel)
        getPayReciveForExcel(run, 0, is_pay);
}

void PersonHelper::personByDebt(ReportRun& run)
{
    const bool totals = run.totalsMode();
    // With days set the lists stay empty; the totals still count every balance of the year.
    if (!totals && (run.period.hasDate() || (run.reportKey != kDebtors && run.reportKey != kCreditors)))
        return;
    // Read once for all persons; one without an entry gets 0.
    const QHash<qint64, double> cheques = Cheque::passedChequeSums();
    // The period narrows only these dealings, which feed the four largest figures. The balances
    // below come from the sums stored with each person and ignore it.
    const QHash<qint64, Dealings> dealt = totals ? dealings(run.period.fromDate, run.period.toDate) : QHash<qint64, Dealings>();
    LedgerQuery person(nullptr, QStringLiteral("SELECT person_id, name, sell, buy, pay, receive, back_from_sell, "
                                               "back_from_buy FROM person WHERE remove = 0"));
    ReportTotals& sums = run.totals;
    while (person.next()) {
        const qint64 id = person.integer(0);
        if (!run.selection.personPasses(id))
            continue;
        const Person_i stored{.ID = id,
                              .NAME = person.string(1),
                              .SELL = person.amount(2),
                              .BUY = person.amount(3),
                              .PAY = person.amount(4),
                              .RECEIVE = person.amount(5),
                              .BACK_FROM_SELL = person.amount(6),
                              .BACK_FROM_BUY = person.amount(7)};
        // A positive balance means the person owes, a negative one that the person is owed; 0
        // counts on neither side.
        const double balance = Person::balance(stored, cheques.value(id));
        if (totals) {
            if (balance > 0) {
                ++sums.debtorCount;
                sums.debtorTotal += balance;
            } else if (balance < 0) {
                ++sums.creditorCount;
                // The creditor total stays negative. Balances of 300 and -120 give a debtor total
                // of 300 and a creditor total of -120.
                sums.creditorTotal += balance;
            }
            const Person_i own = dealt.value(id).record();
            const auto most = [&stored](double value, double& best, QString& name) {
                // On a tie the person read first keeps the place, and with a starting best of 0 a
                // person without dealings is never named. A best left over from an earlier pass
                // would hold unless exceeded.
                if (value > best) {
                    best = value;
                    name = stored.NAME;
                }
            };
            most(own.BUY, sums.mostBuy, sums.mostBuyName);
            most(own.PAY, sums.mostPay, sums.mostPayName);
            most(own.SELL, sums.mostSell, sums.mostSellName);
            most(own.RECEIVE, sums.mostRecive, sums.mostReciveName);
            continue;
        }
        const bool debtor = run.reportKey == kDebtors;
        if (debtor ? balance <= 0 : balance >= 0)
            continue;
        if (run.isExcel) {
            getPersonForExcel(run, id);
            continue;
        }
        // The reference points into the run's rows and holds only until the next append, so the
        // line is filled in at once.
        ReportDetailStruct& row = getPersonCusrorForListArray(run, id, stored.NAME);
        // The heading already says the person is owed, so the sign is turned: -120 is shown as
        // 120.
        row.line1 = debtor ? ReportText::money(u"مانده: ", balance)
                           : ReportText::money(u"طلب شخص: ", -balance);
    }
    if (!totals && run.isExcel)
        getPersonForExcel(run, 0);
}

Person_i PersonHelper::getPersonTransactionInLongDate(qint64 personId, qint64 start, qint64 end)
{
    // A person without dealings in those days gets a record of zeros.
    return dealings(start, end, personId).value(personId).record();
}

ReportDetailStruct& PersonHelper::getPersonCusrorForListArray(ReportRun& run, qint64 personId, const QString& name)
{
    run.rows.append({.id = personId,
                     .name = {u"نام: ", name},
                     .imagePrefix = Person::preImageName,
                     .view = Person::TABLE,
                     .icon = ReportDetailStruct::Icon::Person});
    return run.rows.last();
}

void PersonHelper::getPersonForExcel(ReportRun& run, qint64 personId)
{
    ExcelRow row;
    // The three groups of headings, 3, 5 and 7, stand over the cells added below in the same
    // order. A new column has to go into both places.
    if (personId == 0) {
        row.addAll({"شناسه", "نام", "گروه"});
        row.addAll(run.withCurrency({"مجموع فروش", "مجموع دریافت", "مجموع خرید", "مجموع پرداخت", "مانده"}));
        row.addAll({"تلفن", "آدرس", "کد پستی", "تاریخ تولد", "کد اقتصادی", "شناسه ملی", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const Person_i person = Person::getInstance(personId);
    row.set(Person::TABLE, personId);
    row.addAll({QString::number(personId), person.NAME, groupsText(person.PERSON_GROUP)});
    for (const double amount : {person.SELL, person.RECEIVE, person.BUY, person.PAY, Person::getDebitOnly(personId)})
        row.add(run.number(amount));
    row.addAll({person.PHONE, person.ADDRESS, person.POSTAL_CODE, person.BIRTHDAY, person.CODE_EGHTESADI,
                person.CODE_SHENASE_MELI, person.INFO});
    run.excel.append(std::move(row));
}

ReportDetailStruct& PersonHelper::getBuySellCusrorForListArray(ReportRun& run, const LedgerQuery& invoice,
                                                               const QHash<qint64, QString>& names)
{
    // The person shown is the side that is not the business. The column numbers here rely on the
    // order of the fields in the query of buy_sell.
    const bool purchase = invoice.integer(1) == -1;
    ReportText party = purchase ? ReportText(u"فروشنده: ", nameOf(names, invoice.integer(2)))
                                : ReportText(u"خریدار: ", nameOf(names, invoice.integer(1)));
    run.rows.append({.id = invoice.integer(0),
                     .dateLong = invoice.longDate(4),
                     .name = std::move(party),
                     .line1 = ReportText::money(u"مبلغ خرید: ", invoice.amount(3)),
                     .line2 = ReportText::dateTime(u"زمان: ", invoice.string(4), invoice.longDate(4)),
                     .imagePrefix = Buy_Sell::preImageName,
                     .view = Buy_Sell::TABLE,
                     .icon = ReportDetailStruct::Icon::Cart});
    return run.rows.last();
}

void PersonHelper::getBuySellForExcel(ReportRun& run, qint64 buySellId)
{
    ExcelRow row;
    if (buySellId == 0) {
        row.addAll({"شناسه", "نام", "شناسه شخص"});
        // The amount's heading follows the report key, since the same maker serves both lists.
        row.addAll(run.withCurrency({run.reportKey == kBuy ? "خرید" : "فروش", "پرداخت", "چک"}));
        row.addAll({"لیست کالا/ خدمات", "تاریخ", "شماره فاکتور", "تلفن", "آدرس", "کد پستی"});
        run.putHeader(std::move(row));
        return;
    }
    const Buy_Sell_i invoice = Buy_Sell::getInstance(buySellId);
    const qint64 party = std::max(invoice.BUYER_ID, invoice.SELLER_ID);
    row.set(Buy_Sell::TABLE, buySellId);
    row.addAll({QString::number(buySellId), Person::getName(party), QString::number(party),
                run.number(invoice.AMOUNT), run.number(invoice.PAY),
                DB::doubleText(Cheque::getPassedChequeSumForBuySell(buySellId))});
    // The goods go in as lines beside an empty text, within one cell. It has to stay seventh to
    // sit under its heading.
    row.add(QString(), Buy_Sell::exportOf({buySellId}).value(buySellId).lines);
    row.addAll({invoice.DATE_TIME, QString::number(invoice.INVOICE_NUMBER), Person::getDefPhone(party),
                Person::getAddress(party), Person::getPostalCode(party)});
    run.excel.append(std::move(row));
}

ReportDetailStruct& PersonHelper::getPayReciveCusrorForListArray(ReportRun& run, const LedgerQuery& payment,
                                                                 const QHash<qint64, QString>& names, bool is_pay)
{
    // The flag chooses only which side is named. A payment from 7 to 9 therefore shows 9 in the
    // list of payments and 7 in that of receipts.
    ReportText party = is_pay ? ReportText(u"دریافت کننده: ", nameOf(names, payment.integer(2)))
                              : ReportText(u"پرداخت کننده: ", nameOf(names, payment.integer(1)));
    run.rows.append({.id = payment.integer(0),
                     .dateLong = payment.longDate(4),
                     .name = std::move(party),
                     .line1 = ReportText::money(u"مبلغ پرداختی: ", payment.amount(3)),
                     .line2 = ReportText::dateTime(u"تاریخ پرداخت: ", payment.string(4), payment.longDate(4)),
                     .imagePrefix = Pay_Recive::preImageName,
                     .view = Pay_Recive::TABLE,
                     .icon = ReportDetailStruct::Icon::Card});
    return run.rows.last();
}

void PersonHelper::getPayReciveForExcel(ReportRun& run, qint64 payReciveId, bool is_pay)
{
    ExcelRow row;
    if (payReciveId == 0) {
        // Six headings for the six cells below. The currency stands here and, through run.money,
        // again in each amount.
        row.addAll({"شناسه", "نام شخص", "مبلغ " + run.currency, "روش پرداخت", "زمان", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const Pay_Recive_i payment = Pay_Recive::getInstance(payReciveId);
    row.set(Pay_Recive::TABLE, payReciveId);
    row.addAll({QString::number(payReciveId), Person::getName(is_pay ? payment.RECEIVER_ID : payment.PAYER_ID),
                run.money(payment.AMOUNT), payment.METHOD, payment.DATE_TIME, payment.INFO});
    // Each row goes in front, so the rows end up in the reverse of the query's order.
    run.excel.prepend(std::move(row));
}
