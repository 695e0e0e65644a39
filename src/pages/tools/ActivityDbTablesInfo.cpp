/*
 * Shows a table of record counts, with the never-sent rows counted in the last line. One static
 * list pairs each label with its kind, and both labels() and counts() walk it, so a label and its
 * number share an index. The counting runs on a worker; its result is stored in counts_ and the
 * frame is drawn again from there. A pull leaves its finishing callback in pulled_, which load()
 * calls after that drawing.
 */
#include "pages/tools/ActivityDbTablesInfo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "core/Test.h"
#include "data/AccountData.h"
#include "data/DBWorker.h"
#include "data/Formater.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/RefreshArea.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"

namespace {

using Kind = AccountData::Kind;

struct Count {
    QString label;
    Kind kind;
};

const QList<Count>& kinds()
{
    // Built on first use and then shared. Its 21 entries and the unsent line make the 22 of
    // rowCount, so a new kind here needs rowCount raised by one as well.
    static const QList<Count> list{
        {QStringLiteral("تعداد اشخاص"), Kind::Persons},
        {QStringLiteral("تعداد فروش"), Kind::Sales},
        {QStringLiteral("تعداد خرید"), Kind::Purchases},
        {QStringLiteral("تعداد دریافت"), Kind::Receipts},
        {QStringLiteral("تعداد پرداخت"), Kind::Payments},
        {QStringLiteral("تعداد کالا"), Kind::Products},
        {QStringLiteral("تعداد ورودی"), Kind::Inputs},
        {QStringLiteral("تعداد خروجی"), Kind::Outputs},
        {QStringLiteral("تعداد صندوق"), Kind::Funds},
        {QStringLiteral("تعداد حساب بانکی"), Kind::BankAccounts},
        {QStringLiteral("تعداد واریز"), Kind::Deposits},
        {QStringLiteral("تعداد برداشت"), Kind::Withdrawals},
        {QStringLiteral("تعداد چک"), Kind::Cheques},
        {QStringLiteral("تعداد هزینه"), Kind::Costs},
        {QStringLiteral("تعداد پیش فاکتور"), Kind::PreInvoices},
        {QStringLiteral("تعداد زیرشاخه"), Kind::SKUs},
        {QStringLiteral("تعداد ویژگی زیرشاخه"), Kind::SKUAttributes},
        {QStringLiteral("تعداد کاتالوگ"), Kind::Catalogs},
        {QStringLiteral("تعداد سرویس"), Kind::Services},
        {QStringLiteral("تعداد برگشت از فروش"), Kind::ReturnsFromSale},
        {QStringLiteral("تعداد برگشت از خرید"), Kind::ReturnsFromPurchase},
    };
    return list;
}

const QString kUnsent = QStringLiteral("پشتیبان آنلاین ندارد");

// Label and value have the same stretch, so the two columns line up from row to row.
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
    , scroll_(keep(new RefreshArea([this](const std::function<void()>& done) {
        // The callback is stored before refresh(), so that the load it starts finds it.
        pulled_ = done;
        refresh();
    })))
{
    MyColors::setBackground(this, MyColors::bg_light());
    scroll_->setWidgetResizable(true);
    Intents::bindKey(this, ExitIntent::keys(), [this] {
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(this);
    });
    refresh();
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
    for (const Count& kind : kinds())
        all << AccountData::liveCount(kind.kind);
    // The unsent count goes last, matching the place of kUnsent in labels().
    return all << AccountData::neverSentCount();
}

void ActivityDbTablesInfo::load()
{
    // The first function captures nothing and so touches no member of the page; the second one
    // stores the result and redraws.
    loadOnWorker([] { return counts(); }, [this](const QList<qint64>& counted) {
        counts_ = counted;
        draw();
        // The pull's indicator stops once its counts show.
        if (const std::function<void()> done = std::exchange(pulled_, {}))
            done();
    });
}

QWidget* ActivityDbTablesInfo::frame()
{
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(10, 10, 10, 10);
    rows->setSpacing(0);
    const QStringList names = labels();
    // names[i] needs a label for each index below rowCount, while value(i) gives 0 if a count is
    // lacking. Rows 0, 2, 4 and so on are gray.
    for (int i = 0; i < rowCount; ++i)
        rows->addWidget(line(names[i], counts_.value(i), i % 2 == 0));
    rows->addStretch(1);
    // The scroll area is kept from frame to frame and only its body is new, so the pull handler
    // set in the constructor stays in place.
    scroll_->setWidget(body);

    auto* page = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(page);
    layout->addWidget(new MyAppBar({.desc = QStringLiteral("آمار دیتابیس"), .type = 1}));
    layout->addWidget(scroll_, 1);
    return page;
}
