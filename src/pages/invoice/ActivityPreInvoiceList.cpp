/*
 * Lists pre-invoices from a lazily read query, for one person or for all, and builds a tile for a
 * row when the list asks for its index. load() only reloads the model; the model's reset signal
 * then triggers draw(), so the page can switch between list and empty view. Tiles and the add
 * button hand over to PreInvoiceMenu or to a registered record menu.
 */
#include "pages/invoice/ActivityPreInvoiceList.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/invoice/PreInvoice.h"
#include "data/person/Person.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/list/LazyQueryModel.h"
#include "pages/invoice/PreInvoiceMenu.h"
#include "pages/invoice/PreInvoiceRow.h"

namespace {

// An id below 1 gives the general title, otherwise the person's name is added. The character
// 0x200C is a zero-width non-joiner, which keeps the plural ending visually apart from the word
// without a space.
QString listTitle(qint64 personId)
{
    if (personId < 1)
        return QStringLiteral("لیست پیش فاکتور") + QChar(0x200C) + QStringLiteral("ها");
    return QStringLiteral("لیست پیش فاکتور") + QChar(0x200C) + QStringLiteral("های ") + Person::getName(personId);
}

} // namespace

// The two callbacks capture this before personId_ and model_ are set, which works because they
// read the members when called, not when created. The cast relies on the base being given a
// LazyQueryModel here; another model type would need the cast changed too.
ActivityPreInvoiceList::ActivityPreInvoiceList(qint64 personId, QWidget* parent)
    : ListPage(new LazyQueryModel(PreInvoice::listQuery(personId)), [this](QWidget*, int index) { return buildRow(index); },
               {.bar = {.desc = listTitle(personId), .type = 1},
                .addText = QStringLiteral("پیش فاکتور جدید"),
                .addKey = QStringLiteral("preInvoiceAdd"),
                .addRound = true,
                .onAdd = [this] { PreInvoiceMenu::openEditor(0, personId_); }},
               parent)
    , personId_(personId)
    , model_(static_cast<LazyQueryModel*>(ListPage::model()))
{
    // A reload after a commit elsewhere may empty or fill the list.
    connect(model_, &LazyQueryModel::modelReset, this, [this] { draw(); });
    // Comes after connect(), so a reset raised by the first reload already reaches draw().
    refresh();
}

void ActivityPreInvoiceList::load()
{
    model_->reload();
}

QList<QWidget*> ActivityPreInvoiceList::header()
{
    auto* space = new QWidget;
    space->setFixedHeight(10);
    return {space};
}

bool ActivityPreInvoiceList::showsList() const
{
    return !isEmpty();
}

QWidget* ActivityPreInvoiceList::buildRow(int index)
{
    const QVariantMap row = model_->record(index);
    // The tile's callbacks keep this id rather than the index, since a reload may put another
    // record at the same position.
    const qint64 id = Test::tInt(row, PreInvoice::ID);
    const qint64 person = Test::tInt(row, PreInvoice::PERSON_ID);
    // A pre-invoice with a person shows the name joined by the query; one with person 0 is for a
    // walk-in customer and shows the name stored in its own row.
    const QString party = person != 0 ? Test::tString(row, PreInvoice::PARTY_NAME) : Test::tString(row, PreInvoice::NAME);
    const QString date = Test::tString(row, Tables::DATE_TIME);
    auto* tile = new PreInvoiceRow(
        {.title = party + QStringLiteral(" | ") + Formater::formaterBold(Test::tDouble(row, PreInvoice::SUM)) + u' ' + G::currency(),
         .subtitle = date + Test::small(QStringLiteral("  (") + Common::timeDifferent(MyDate::convertDateTimeToMilli(date))
                                        + u')'),
         .onTap = [id] { PreInvoiceMenu::openEditor(id, 0); },
         .onMenu = guarded([this, id] {
             // Looked up when the menu is opened; without a registered menu for pre_invoice the
             // lookup gives an empty function and nothing happens.
             if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("pre_invoice")))
                 menu(id, {.context = this});
         })});
    tile->setObjectName(QStringLiteral("preInvoiceRow"));
    return tile;
}
