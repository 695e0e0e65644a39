#include "pages/tools/ActivityDbTablesInfo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBWorker.h"
#include "data/Formater.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/RefreshArea.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"

namespace {

struct Count {
    QString label;
    QString table;
    QString condition;  // besides remove = 0; empty: none
};

// Quantities are text: they are compared as numbers, or "0.0" would count as an input.
const QList<Count>& kinds()
{
    static const QList<Count> list{
        {QStringLiteral("تعداد اشخاص"), QStringLiteral("person"), {}},
        {QStringLiteral("تعداد فروش"), QStringLiteral("buy_sell"), QStringLiteral("seller_id = -1")},
        {QStringLiteral("تعداد خرید"), QStringLiteral("buy_sell"), QStringLiteral("buyer_id = -1")},
        {QStringLiteral("تعداد دریافت"), QStringLiteral("pay_recive"), QStringLiteral("receiver_id = -1")},
        {QStringLiteral("تعداد پرداخت"), QStringLiteral("pay_recive"), QStringLiteral("payer_id = -1")},
        {QStringLiteral("تعداد کالا"), QStringLiteral("product"), {}},
        {QStringLiteral("تعداد ورودی"), QStringLiteral("in_out"), QStringLiteral("CAST(input AS REAL) > 0")},
        {QStringLiteral("تعداد خروجی"), QStringLiteral("in_out"), QStringLiteral("CAST(output AS REAL) > 0")},
        {QStringLiteral("تعداد صندوق"), QStringLiteral("fund_acc"), QStringLiteral("type = 1")},
        {QStringLiteral("تعداد حساب بانکی"), QStringLiteral("fund_acc"), QStringLiteral("type = 2")},
        {QStringLiteral("تعداد واریز"), QStringLiteral("deposit"), {}},
        {QStringLiteral("تعداد برداشت"), QStringLiteral("withdrawal"), {}},
        {QStringLiteral("تعداد چک"), QStringLiteral("cheque"), {}},
        {QStringLiteral("تعداد هزینه"), QStringLiteral("cost"), {}},
        {QStringLiteral("تعداد پیش فاکتور"), QStringLiteral("pre_invoice"), {}},
        {QStringLiteral("تعداد زیرشاخه"), QStringLiteral("sku"), {}},
        {QStringLiteral("تعداد ویژگی زیرشاخه"), QStringLiteral("sku_attribute"), {}},
        {QStringLiteral("تعداد کاتالوگ"), QStringLiteral("catalog"), {}},
        {QStringLiteral("تعداد سرویس"), QStringLiteral("service"), {}},
        {QStringLiteral("تعداد برگشت از فروش"), QStringLiteral("back_buy_sell"), QStringLiteral("seller_id = -1")},
        {QStringLiteral("تعداد برگشت از خرید"), QStringLiteral("back_buy_sell"), QStringLiteral("buyer_id = -1")},
    };
    return list;
}

const QString kUnsent = QStringLiteral("پشتیبان آنلاین ندارد");

qint64 count(const QString& sql)
{
    return DB::value(sql).toLongLong();
}

QWidget* line(const QString& label, qint64 value, bool gray)
{
    auto* row = new QWidget;
    MyColors::setBackground(row, gray ? MyColors::bg_gray() : MyColors::bg_light());
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(12, 6, 12, 6);
    columns->addWidget(new MyText(label), 1);
    columns->addWidget(new MyText(Test::bold(Formater::formater_int(value))), 1);
    return row;
}

} // namespace

ActivityDbTablesInfo::ActivityDbTablesInfo(QWidget* parent)
    : Activity(parent)
    , counts_(rowCount, 0)
    , scroll_(new RefreshArea([this](const std::function<void()>& done) { recount(done); }))
    , rows_(nullptr)
{
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_light());
    auto* body = new QWidget;
    rows_ = new QVBoxLayout(body);
    rows_->setContentsMargins(10, 10, 10, 10);
    rows_->setSpacing(0);
    scroll_->setWidget(body);
    scroll_->setWidgetResizable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new MyAppBar({.desc = QStringLiteral("آمار دیتابیس"), .type = 1}));
    layout->addWidget(scroll_, 1);
    Intents::bindKey(this, ExitIntent::keys(), [this] {
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(this);
    });
    draw();
    recount();
}

QStringList ActivityDbTablesInfo::labels()
{
    QStringList all;
    for (const Count& kind : kinds())
        all << kind.label;
    return all << kUnsent;
}

QList<qint64> ActivityDbTablesInfo::counts()
{
    QList<qint64> all;
    for (const Count& kind : kinds()) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE remove = 0").arg(kind.table);
        if (!kind.condition.isEmpty())
            sql += QStringLiteral(" AND ") + kind.condition;
        all << count(sql);
    }
    // Rows marked -1 only wait to send their removal: they are backed up already.
    qint64 unsent = 0;
    for (const QString& table : DBHelper::tabels())
        unsent += count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE send_to_server = 0").arg(table));
    return all << unsent;
}

void ActivityDbTablesInfo::recount(std::function<void()> done)
{
    // Nothing comes back to a page that is gone.
    DBWorker::run([] { return counts(); }, QList<qint64>(rowCount, 0))
        .then(this, [this, done](const QList<qint64>& counted) {
            counts_ = counted;
            draw();
            if (done)
                done();
        });
}

void ActivityDbTablesInfo::draw()
{
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList names = labels();
    for (int i = 0; i < rowCount; ++i)
        rows_->addWidget(line(names[i], counts_.value(i), i % 2 == 0));
    rows_->addStretch(1);
}
