/*
 * Edits one catalogue in memory and writes it only on save. The item keys live in one shared list
 * that three parties use: the row builder reads it, the picker changes it while the user ticks,
 * and save() turns it into the stored content. The list model knows only the number of rows, so
 * each change of the keys must be followed by keysChanged(). The setters change a field and
 * redraw, and header() rebuilds its controls from those fields.
 */
#include "pages/order/ActivityAddOrEditCatalog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Common.h"
#include "data/Access.h"
#include "data/Tables.h"
#include "data/order/CatalogSave.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/intents/Intents.h"
#include "kit/intents/SaveIntent.h"
#include "kit/list/MemoryListModel.h"
#include "pages/order/CatalogItemRow.h"
#include "pages/order/CheckRow.h"

ActivityAddOrEditCatalog::ActivityAddOrEditCatalog(qint64 catalogId, QWidget* parent)
    : ListPage(new MemoryListModel,
               [this](QWidget*, int index) {
                   // The base receives this lambda before keys_ is constructed, so it may run only
                   // after the constructor has set up the members. An index past the end gives an
                   // empty key.
                   const QString key = keys_->value(index);
                   // The row remembers its key and not its index, because indexes shift when an
                   // earlier row is removed.
                   return CatalogItemRow::build(key, guarded([this, key] { removeKey(key); }));
               },
               {.bar = {.desc = catalogId > 0 ? QStringLiteral("ویرایش کاتالوگ") : QStringLiteral("کاتالوگ جدید"), .type = 1},
                .addText = QStringLiteral("ذخیره"),
                .addKey = QStringLiteral("saveCatalog"),
                .onAdd = [this] { save(); },
                .emptyTitle = QStringLiteral("کالایی به کاتالوگ اضافه نشده است.")},
               parent)
    , catalogId_(catalogId)
    , edit_(catalogId > 0)
    , form_(body())
    , title_(form_.field(QStringLiteral("عنوان کاتالوگ")))
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    // A new catalogue skips this and starts with no items, price 0 and both stock choices off.
    if (edit_) {
        const Catalog_i catalog = Catalog::getInstance(catalogId_);
        title_->setText(catalog.TITLE);
        priceId_ = int(catalog.PRICE_ID);
        showOnlyAvailable_ = catalog.SHOW_ONLY_AVAILABLE_GOODS;
        orderUnavailable_ = catalog.ORDER_UNAVAILABLE_GOODS;
        *keys_ = Catalog::getKeys(catalog.CONTENT);
    }
    // The count must be set after the stored keys are read and before refresh(), so that the first
    // drawing has a row for each key.
    model_->reset(int(keys_->size()));
    // An editing page: Ctrl+S saves, as its save button does.
    Intents::bindKey(this, SaveIntent::keys(), [this] { save(); });
    refresh();
}

bool ActivityAddOrEditCatalog::denied() const
{
    // Only the value 0 closes the page; any other value of this right opens it.
    return Access::getValue(QStringLiteral("catalog")) == 0;
}

QList<QWidget*> ActivityAddOrEditCatalog::header()
{
    auto* panel = new QWidget;
    MyColors::setBackground(panel, MyColors::bg_white());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    // The panel is new on each call, but the title is the one field the form made, so typed text
    // is not reset from the stored catalogue.
    column->addWidget(title_);
    auto* price = new QHBoxLayout;
    price->addWidget(new MyText(QStringLiteral("نمایش قیمت فروش: "), {.bold = true}));
    // The numbers are what is stored: 0 is the first sell price and 1 the second, and priceId_
    // marks the one selected now.
    price->addWidget(new MySegmented({{QStringLiteral("قیمت فروش اول"), 0}, {QStringLiteral("قیمت فروش دوم"), 1}}, priceId_,
                                     guarded([this](int value) { setPriceId(value); })),
                     1);
    column->addLayout(price);
    column->addWidget(CheckRow::make(showOnlyAvailable_, guarded([this](bool value) { setShowOnlyAvailable(value); }),
                                     QStringLiteral("فقط کالاهای موجود نمایش داده شود")));
    // The order choice exists only while unavailable goods are shown. This is why
    // setShowOnlyAvailable() has to redraw: the box appears or goes with the other one.
    if (!showOnlyAvailable_)
        column->addWidget(CheckRow::make(orderUnavailable_, guarded([this](bool value) { setOrderUnavailable(value); }),
                                         QStringLiteral("امکان سفارش گیری از کالاهای ناموجود")));
    column->addWidget(new MyBtn(guarded([this] { pickItems(); }), QStringLiteral("ویرایش کالای کاتالوگ"),
                                {.key = QStringLiteral("pickCatalogItems")}));
    return {panel};
}

void ActivityAddOrEditCatalog::setPriceId(int priceId)
{
    priceId_ = priceId;
    draw();
}

void ActivityAddOrEditCatalog::setShowOnlyAvailable(bool value)
{
    showOnlyAvailable_ = value;
    // Clearing it clears its companion; ticking it only hides the companion.
    if (!value)
        orderUnavailable_ = false;
    draw();
}

void ActivityAddOrEditCatalog::setOrderUnavailable(bool value)
{
    orderUnavailable_ = value;
    draw();
}

void ActivityAddOrEditCatalog::removeKey(const QString& key)
{
    // Takes out the first match only; a key that is not in the list changes nothing.
    keys_->removeOne(key);
    keysChanged();
}

void ActivityAddOrEditCatalog::keysChanged()
{
    // The model is reset before the redraw, so the rows asked for match the list's present length.
    model_->reset(int(keys_->size()));
    draw();
}

void ActivityAddOrEditCatalog::pickItems()
{
    // The picker gets the shared pointer itself, so keys_ must keep pointing to the same list.
    // That is why a confirmed choice is assigned into the list and does not replace the pointer.
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) {
                                      *keys_ = keys;
                                      keysChanged();
                                  }),
                                  // The ticks changed the very list even when the picker was left without confirming.
                                  .onLeft = guarded([this](const QStringList&) { keysChanged(); }),
                                  .selection = keys_}));
}

void ActivityAddOrEditCatalog::save()
{
    // An ID of 0 stands for a new catalogue. The keys are written in their present order, which is
    // the order of the rows.
    const Catalog_i catalog{.ID = catalogId_,
                            .TITLE = title_->text(),
                            .CONTENT = Catalog::toContent(*keys_),
                            .PRICE_ID = priceId_,
                            .SHOW_ONLY_AVAILABLE_GOODS = showOnlyAvailable_,
                            .ORDER_UNAVAILABLE_GOODS = orderUnavailable_};
    const SaveResult saved = CatalogSave::save(catalog);
    // A refused save shows the reason and leaves the page open with all its values.
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    catalogId_ = saved.id;
    // Worked out before close(), so that what follows needs only local values and not a page that
    // has been closed. edit_ is fixed at construction and still tells a new catalogue apart after
    // catalogId_ has received its id.
    const bool added = !edit_;
    close();
    if (added)
        Tables::showChangePopup(Catalog::TABLE, saved.id);
}

void ActivityAddOrEditCatalog::close()
{
    // Without a navigator there is nothing to close, and save() still goes on to its confirmation.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
