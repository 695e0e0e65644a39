/*
 * Builds a scrolling side panel of four sections, each listing the newest documents of one kind.
 * build describes the kinds as data, section runs the query for one of them, and createRow turns
 * each document into a clickable line. A kind is a table plus the two columns that hold the
 * business and the other party, so sales and buys share one table with the columns swapped, and
 * receipts and payments do the same.
 */
#include "pages/person/LastTransactions.h"

#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/person/PersonListQuery.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/ListPage.h"

namespace {

// One kind of document the panel lists: where it is read and the party it names.
struct Kind {
    QString title;
    QColor color;
    QString table;
    // The column in which the business must stand for a document to belong to this kind; partySide
    // is the opposite column, whose person the row names.
    QString businessSide;
    QString partySide;
};

// A row that runs one action on a tap and another on a secondary click.
class PanelRow : public QWidget {
public:
    PanelRow(std::function<void()> onTap, std::function<void()> onMenu)
        : onTap_(std::move(onTap))
        , onMenu_(std::move(onMenu))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Letting go outside the row cancels the click, as with an ordinary button.
        if (!rect().contains(event->position().toPoint()))
            return;
        // The right button picks the menu and other buttons the tap; the middle one is then left
        // out. An empty action is skipped, so a row without a menu ignores a right click.
        const auto& action = event->button() == Qt::RightButton ? onMenu_ : onTap_;
        if (event->button() != Qt::MiddleButton && action)
            action();
    }

private:
    std::function<void()> onTap_;
    std::function<void()> onMenu_;
};

QWidget* createRow(const Kind& kind, const PersonListQuery::Document& document, bool odd, QWidget* context)
{
    const qint64 id = document.id;
    const qint64 party = document.party;
    // The table decides the row's abilities: payments and receipts open through Pay_Recive and may
    // have a menu, while other kinds get only a tap, and only if their view page is registered.
    const bool payment = kind.table == Pay_Recive::TABLE;
    std::function<void()> onTap;
    std::function<void()> onMenu;
    if (payment) {
        onTap = [id] { Pay_Recive::view(id); };
        // The menu opens long after the row is built, so the context is held weakly and reads as
        // null once it is gone.
        const QPointer<QWidget> page(context);
        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(Pay_Recive::TABLE))
            onMenu = [menu, page, id, party] { menu(id, {.context = page, .personId = party}); };
    } else if (const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(kind.table)) {
        onTap = [open, id] { Common::openActivity(open(id)); };
    }
    auto* line = new PanelRow(onTap, onMenu);
    // Gives the row a name made of table and number, such as "buy_sell_12".
    line->setObjectName(QStringLiteral("%1_%2").arg(kind.table).arg(id));
    line->setAutoFillBackground(true);
    MyColors::setBackground(line, odd ? Qt::transparent : MyColors::bg_white());
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(0);
    const QString since = QStringLiteral(" (") + Common::timeDifferent(document.insertTime) + u')';
    column->addWidget(new MyText(Test::bold(Person::getName(party)) + Test::small(since), {.size = 13}));
    column->addWidget(new MyText(Formater::formaterBold(document.amount) + Test::small(G::currencyParantez()),
                                 {.size = 13}));
    return line;
}

QWidget* section(const Kind& kind, QWidget* context)
{
    const QList<PersonListQuery::Document> rows =
        PersonListQuery::newestWithBusiness(kind.table, kind.businessSide, kind.partySide, LastTransactions::kRows);
    QList<QWidget*> children;
    // Rows alternate by index: 0, 2 and 4 get the white background, 1 and 3 stay transparent.
    for (qsizetype i = 0; i < rows.size(); ++i)
        children.append(createRow(kind, rows[i], i % 2 == 1, context));
    // An empty kind keeps its section and says that nothing was found.
    if (children.isEmpty())
        children.append(new MyText(QStringLiteral("موردی یافت نشد."), {.align = Qt::AlignCenter}));
    return new MyExpandLayout(children, kind.title,
                              {.head_color = kind.color, .title_color = MyColors::text_always_white()});
}

} // namespace

QWidget* LastTransactions::build(QWidget* context)
{
    const QList<Kind> kinds{
        {QStringLiteral("آخرین فروشها"), MyColors::sell_color(), QStringLiteral("buy_sell"), QStringLiteral("seller_id"),
         QStringLiteral("buyer_id")},
        {QStringLiteral("آخرین خریدها"), MyColors::buy_color(), QStringLiteral("buy_sell"), QStringLiteral("buyer_id"),
         QStringLiteral("seller_id")},
        {QStringLiteral("آخرین دریافتها"), MyColors::recive_color(), Pay_Recive::TABLE, QStringLiteral("receiver_id"),
         QStringLiteral("payer_id")},
        {QStringLiteral("آخرین پرداختها"), MyColors::pay_color(), Pay_Recive::TABLE, QStringLiteral("payer_id"),
         QStringLiteral("receiver_id")},
    };
    QList<QWidget*> sections;
    for (const Kind& kind : kinds)
        sections.append(section(kind, context));
    // Four sections outgrow a short window: the panel scrolls on its own.
    return ListPage::sidePanel(sections, kWidth, QStringLiteral("lastTransactions"));
}
