#pragma once

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/invoice/ListStruct.h"
#include "data/invoice/PreInvoice.h"
#include "kit/Activity.h"
#include "kit/MyNavi.h"
#include "pages/list_maker/EditorHost.h"
#include "support/TestWindow.h"

// What the pre-invoice page tests share: stored rows as the entry page writes them, and the
// sale page's role filled with a stand-in that records what it was opened with.
namespace PreInvoicePages {

inline qint64 store(qint64 person, const QString& name, double sum, const QString& date = QStringLiteral("1403/01/05 - 09:05:00"),
                    const QString& content = QStringLiteral("[]"))
{
    const qint64 id = DB::generateRandomNumber(PreInvoice::TABLE);
    DB::insert(PreInvoice::TABLE,
               {{PreInvoice::ID, id}, {PreInvoice::CONTENT, content}, {PreInvoice::SUM, sum}, {PreInvoice::HAVE_TAX, 0},
                {Tables::DATE_TIME, date}, {Tables::INFO, QString()}, {PreInvoice::PERSON_ID, person},
                {PreInvoice::NAME, name}, {PreInvoice::PHONE, QString()}, {PreInvoice::ADDRESS, QString()}},
               true);
    return id;
}

inline QList<QVariantMap> rows()
{
    return DB::query(QStringLiteral("SELECT * FROM pre_invoice WHERE remove = 0 ORDER BY id"));
}

inline std::shared_ptr<ListStruct> line(const QString& name, double fee, double count, double tax = 0)
{
    auto row = EditorHost::line(name, fee, count);
    row->tax = tax;
    return row;
}

inline void tap(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, button, {}, QPoint(widget->width() / 2, widget->height() / 2));
    TestWindow::settle();
}

// The sale page's role for as long as it lives: a bare page per opening, its arguments kept.
class SaleStandIn {
public:
    SaleStandIn()
    {
        MyNavi::knownPages().addOrEditBuySell = [this](const BuySellPageArgs& args) {
            opened.append(args);
            return new Activity;
        };
    }
    ~SaleStandIn() { MyNavi::knownPages().addOrEditBuySell = nullptr; }
    SaleStandIn(const SaleStandIn&) = delete;
    SaleStandIn& operator=(const SaleStandIn&) = delete;

    QList<BuySellPageArgs> opened;
};

// The sale page was opened once, for this pre-invoice, as a new sale of the business.
inline void expectSaleOf(const SaleStandIn& sale, qint64 preInvoiceId)
{
    ASSERT_EQ(sale.opened.size(), 1);
    const BuySellPageArgs& args = sale.opened.first();
    EXPECT_EQ(args.buyer_id, -1);
    EXPECT_EQ(args.seller_id, -1);
    EXPECT_EQ(args.buy_sell_id, 0);
    EXPECT_EQ(args.pre_invoice_id, preInvoiceId);
    EXPECT_EQ(args.order_id, 0);
}

} // namespace PreInvoicePages
