/*
 * Keeps the payments, cheques and discount of an invoice in step with its totals while it is
 * edited. Most changes are written to InvoiceDrafts and then read back by reload(), which emits
 * what moved and ends in computeTotals(). Changes to the draft tables also arrive through
 * DataEvents, so writing_ marks the document's own writes and spares a second reload. The
 * constructor loads nothing: the lists stay empty until the first reload().
 */
#include "pages/invoice/InvoiceDocument.h"

#include <algorithm>

#include <QScopedValueRollback>

#include "core/Common.h"
#include "data/DataEvents.h"
#include "data/draft/Cheque_Draft.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/invoice/InvoiceLines.h"
#include "data/money/Cheque.h"
#include "pages/list_maker/LineDocument.h"

InvoiceDocument::InvoiceDocument(LineDocument& lines, const InvoiceParties& parties, QObject* parent)
    : QObject(parent)
    , lines_(lines)
    , parties_(parties)
{
    connect(&lines_, &LineDocument::totalsChanged, this, &InvoiceDocument::computeTotals);
    // The payment and cheque editors write the draft lines themselves; this document's own
    // writes read them back where they are made.
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table) {
        if (!writing_ && (table == Pay_Recive_Draft::TABLE || table == Cheque_Draft::TABLE))
            reload();
    });
}

// A total of 1000 with 300 paid and 200 in cheques leaves 500; with 1000 paid and the same cheques
// it gives -200.
double InvoiceDocument::remaining() const
{
    return Common::sum({total_, -paid_, -chequeSum_});
}

void InvoiceDocument::reload()
{
    const QList<DraftPayment> payments = InvoiceDrafts::payments(parties_.buy_sell_id);
    const QList<DraftCheque> cheques = InvoiceDrafts::cheques(parties_.buy_sell_id);
    // Compared before the lists are replaced, so rows that did not change are not announced. Both
    // lists are new before either signal goes out, but the totals are still the old ones until
    // computeTotals() runs.
    const bool paymentsMoved = payments != payments_;
    const bool chequesMoved = cheques != cheques_;
    payments_ = payments;
    cheques_ = cheques;
    if (paymentsMoved)
        Q_EMIT paymentsChanged();
    if (chequesMoved)
        Q_EMIT chequesChanged();
    computeTotals();
}

void InvoiceDocument::setParties(const InvoiceParties& parties)
{
    const QScopedValueRollback writing(writing_, true);
    parties_ = parties;
    InvoiceDrafts::setParties(parties_);
}

void InvoiceDocument::setDiscount(double typed, bool percent)
{
    discount_ = typed;
    discountIsPercent_ = percent;
    computeTotals();
}

qint64 InvoiceDocument::addPayment(double amount)
{
    const QScopedValueRollback writing(writing_, true);
    // Set before reload(), so a listener to paymentsChanged already sees the new line in
    // lastPayment().
    lastPayment_ = InvoiceDrafts::addPay(parties_, amount);
    reload();
    return lastPayment_;
}

void InvoiceDocument::setPayAmount(qint64 id, double amount)
{
    const QScopedValueRollback writing(writing_, true);
    const auto line = std::find_if(payments_.begin(), payments_.end(), [id](const DraftPayment& p) { return p.id == id; });
    if (line == payments_.end() || !InvoiceDrafts::setPayAmount(id, amount))
        return;
    // Patched in memory so that the next reload() finds no difference and does not announce the
    // row being typed in. An unknown id or a failed write leaves the amount and the totals alone.
    line->amount = amount;
    computeTotals();
}

void InvoiceDocument::setPayFund(qint64 id, qint64 fund)
{
    const QScopedValueRollback writing(writing_, true);
    InvoiceDrafts::setPayFund(id, fund);
    reload();
}

void InvoiceDocument::removePayment(qint64 id)
{
    const QScopedValueRollback writing(writing_, true);
    InvoiceDrafts::removePay(id);
    lastPayment_ = 0;
    reload();
}

void InvoiceDocument::removeCheque(qint64 id)
{
    const QScopedValueRollback writing(writing_, true);
    InvoiceDrafts::removeCheque(id);
    reload();
}

void InvoiceDocument::settle()
{
    const QScopedValueRollback writing(writing_, true);
    const double left = remaining();
    if (left <= 0)
        return;
    const auto last = std::find_if(payments_.begin(), payments_.end(),
                                   [this](const DraftPayment& p) { return p.id == lastPayment_; });
    // With 500 left, an added line still at 0 is filled with 500; if it already holds 200, a new
    // line of 500 is made. The same happens when lastPayment_ matches no line.
    if (last == payments_.end() || last->amount > 0) {
        addPayment(left);
        return;
    }
    // Written to the draft directly and reloaded, since the member setPayAmount() would not emit
    // paymentsChanged and the row would keep its old figure.
    InvoiceDrafts::setPayAmount(lastPayment_, left);
    reload();
}

void InvoiceDocument::computeTotals()
{
    const double lines = InvoiceLines::total(lines_.rows, lines_.haveTax);
    // With lines of 2000, a typed 10 takes off 200 as a percent but 10 as an amount. A percent is
    // worked out again whenever the lines change.
    const double discount = discountIsPercent_ ? Common::multiply(discount_, lines / 100) : discount_;
    total_ = Common::sum2(lines, -discount);
    QList<double> amounts;
    for (const DraftPayment& payment : payments_)
        amounts.append(payment.amount);
    paid_ = Common::sum(amounts);
    amounts.clear();
    // A cheque that did not pass is shown but not counted.
    for (const DraftCheque& cheque : cheques_) {
        if (cheque.state != Cheque::NOT_PASSED)
            amounts.append(cheque.amount);
    }
    chequeSum_ = Common::sum(amounts);
    Q_EMIT totalsChanged();
}
