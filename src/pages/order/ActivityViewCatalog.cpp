/*
 * Draws one catalogue as a list page. load() reads the record, splits its CONTENT into item keys
 * and tells the model only how many there are; the row callback then builds the row of an index
 * from keys_. header() shows the title and price that load() left in catalog_, and the page's add
 * button is put to use as the edit button.
 */
#include "pages/order/ActivityViewCatalog.h"

#include <QVBoxLayout>

#include "data/Access.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "kit/list/MemoryListModel.h"
#include "pages/order/CatalogItemRow.h"
#include "pages/order/CatalogMenu.h"

namespace {

const QString kEmpty = QStringLiteral("کالایی به کاتالوگ اضافه نشده است.");

// Tells only zero from non-zero: 0 names the first sell price, any other id, say 7, the second.
QString priceName(qint64 priceId)
{
    return priceId != 0 ? QStringLiteral("قیمت فروش دوم") : QStringLiteral("قیمت فروش اول");
}

} // namespace

ActivityViewCatalog::ActivityViewCatalog(qint64 catalogId, QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return CatalogItemRow::build(keys_.value(index)); },
               {.bar = {.desc = QStringLiteral("مشاهده کاتالوگ"), .type = 1},
                .addText = QStringLiteral("ویرایش"),
                .addKey = QStringLiteral("editCatalog"),
                .onAdd = [this] { CatalogMenu::openEditor(catalogId_); },
                .watched = {Catalog::TABLE},
                .emptyTitle = kEmpty},
               parent)
    , catalogId_(catalogId)
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    // The callbacks handed to the base read keys_ and catalogId_, which are built after it, so the
    // first drawing waits for the constructor body.
    refresh();
}

bool ActivityViewCatalog::denied() const
{
    return Access::getValue(QStringLiteral("catalog")) == 0;
}

void ActivityViewCatalog::load()
{
    // A removed or missing catalogue shows as an empty one.
    catalog_ = Catalog::getLiveInstance(catalogId_);
    // Filled before the reset, since rows are looked up here by index; an index past the end gives
    // an empty key.
    keys_ = Catalog::getKeys(catalog_.CONTENT);
    model_->reset(int(keys_.size()));
}

QList<QWidget*> ActivityViewCatalog::header()
{
    auto* head = new QWidget;
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(16, 12, 16, 4);
    column->setSpacing(8);
    column->addWidget(new MyTextView(catalog_.TITLE, {.label = QStringLiteral("عنوان کاتالوگ")}));
    column->addWidget(new MyTextView(priceName(catalog_.PRICE_ID), {.label = QStringLiteral("قیمت فروش")}));
    column->addWidget(new MyText(QStringLiteral("لیست کالاها"), {.bold = true}));
    return {head};
}

