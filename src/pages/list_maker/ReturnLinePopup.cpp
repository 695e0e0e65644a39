/*
 * Lets the user edit the count, store and price of one returned item. open() takes an existing
 * line or has newLine() build one from a stored movement or a product key. The constructor and
 * each later edit pass through changed(), which copies price and count from the fields into the
 * line and shows the sum. Two queues in the document feed the popups, movements before product
 * keys, and a pick leaves its queue when save() commits it.
 */
#include "pages/list_maker/ReturnLinePopup.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Formater.h"
#include "data/Tables.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "pages/list_maker/LineDocument.h"

ReturnLinePopup* ReturnLinePopup::open(LineDocument& document, std::shared_ptr<ListStruct> line, qint64 inoutId, const QString& key)
{
    const bool isNew = line == nullptr;
    if (isNew)
        line = newLine(document, inoutId, key);
    if (line == nullptr)
        return nullptr;
    // The movement id and key are kept only for a new line, so saving an edited line removes
    // nothing from the queues.
    auto* popup = new ReturnLinePopup(document, std::move(line), isNew, isNew ? inoutId : 0, isNew ? key : QString());
    popup->present();
    return popup;
}

// Movements are used up before product keys are tried. A pick that opens stays queued until
// save(), and one that cannot open is dropped, so both loops end.
ReturnLinePopup* ReturnLinePopup::openNext(LineDocument& document)
{
    ListMakerState& state = document;
    while (!state.selected_inouts.isEmpty()) {
        if (ReturnLinePopup* popup = open(document, nullptr, state.selected_inouts.first()))
            return popup;
        state.selected_inouts.removeFirst();
    }
    while (!state.selected_products.isEmpty()) {
        if (ReturnLinePopup* popup = open(document, nullptr, 0, state.selected_products.first()))
            return popup;
        state.selected_products.removeFirst();
    }
    return nullptr;
}

std::shared_ptr<ListStruct> ReturnLinePopup::newLine(const ListMakerState& state, qint64 inoutId, const QString& key)
{
    QString itemKey = key;
    // Left as built when the line comes from a key; the later tests take an ID of 0 to mean there
    // is no past line.
    InOut_i movement;
    if (inoutId > 0) {
        movement = InOut::getInstance(inoutId);
        if (movement.ID == 0)
            return nullptr;
        // A movement replaces any key passed in, and its SKU is preferred over its product.
        itemKey = movement.SKU_ID < 1 ? Product::productKey(movement.PRODUCT_ID) : Product::skuKey(movement.SKU_ID);
    }
    const QString unit = QStringLiteral("تعداد");
    std::shared_ptr<ListStruct> row = state.keyLine(itemKey, unit, unit);
    if (row == nullptr)
        return nullptr;
    if (row->sku_id > 0) {
        // A SKU is priced from its first sell column here, whatever the user's preference.
        row->selectedPriceColumName = state.is_buy ? QStringLiteral("buy_price") : QStringLiteral("sell_price");
        row->fee = SKU::getPrice(row->sku_id, row->selectedPriceColumName);
    }
    // The past line's price; a stored 0 keeps the catalogue price.
    if (movement.ID != 0 && movement.PRICE != 0)
        row->fee = movement.PRICE;
    // Links the new line to the movement it returns; a line made from a key gets 0.
    row->back_attach_id = movement.ID;
    // Comes after every price choice so that nothing overrides it. With a catalogue price of 500,
    // a past price of 450 gives 450 and a past price of 0 gives 500, but a hidden buy price gives
    // 0 in both cases.
    if (state.buyPriceHidden(row->product_id))
        row->fee = 0;
    row->store_id = Store::defStore();
    return row;
}

ReturnLinePopup::ReturnLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew, qint64 inoutId,
                                 const QString& key)
    : LinePopup(document, std::move(line), isNew)
    , inoutId_(inoutId)
    , key_(key)
{
    const ListStruct& row = *this->line();

    column()->addWidget(itemNameField(QStringLiteral("نام کالا"), nullptr, [this] { switchUnit(); }));
    column()->addLayout(countRow(storeField()));

    fee_ = field(QStringLiteral("قیمت برگشت") + currencySuffix(), Formater::formater(row.fee),
                 {.key = QStringLiteral("fee"), .numeric = true});
    column()->addWidget(fee_);
    addSum();

    column()->addWidget(buttons(QStringLiteral("افزودن به لیست"), [this] { save(); }));
    // The pick shown is still queued, so the button appears only when another one waits in the
    // same queue.
    if (waiting() >= 2) {
        column()->addWidget(new MyBtn([this] { addAll(); }, QStringLiteral("افزودن همه"),
                                      {.key = QStringLiteral("addAll"), .text_color = MyColors::color_attention(), .type = 6}),
                            0, Qt::AlignHCenter);
        addText(Formater::formater_int(waiting()));
    }
    // The fields' numbers, as they show them, are the line's from now on.
    changed();
}

qsizetype ReturnLinePopup::waiting() const
{
    if (document() == nullptr)
        return 0;
    const ListMakerState& state = *document();
    // Takes the longer queue, not the sum: 3 movements and 1 product key count as 3.
    return std::max(state.selected_inouts.size(), state.selected_products.size());
}

// Reads both fields, so it may run only after the count row and the price field exist; the
// constructor calls it last.
void ReturnLinePopup::changed()
{
    ListStruct& row = *line();
    row.fee = Test::tDouble(fee_->text());
    row.count = Test::tDouble(countEdit()->text());
    showRowSum();
}

void ReturnLinePopup::switchUnit()
{
    if (!flipUnit())
        return;
    // Put into the field first, because changed() reads the price back from there and would undo
    // the flipped price.
    fee_->setText(Formater::formater(line()->fee));
    changed();
    lineEdited();
}

void ReturnLinePopup::save()
{
    if (refused())
        return;
    // Held in a local so the queues stay reachable after commit().
    LineDocument* owner = document();
    ListMakerState& state = *owner;
    // Both removals come before openNext(), which would otherwise offer the same pick again. Only
    // the id or key this popup was opened with is removed.
    if (inoutId_ > 0)
        state.selected_inouts.removeOne(inoutId_);
    if (!key_.isEmpty())
        state.selected_products.removeOne(key_);
    commit();
    if (!state.selected_inouts.isEmpty() || !state.selected_products.isEmpty())
        openNext(*owner);
}

// Leaves the queued picks to the document and closes; the count and price typed here are not
// committed.
void ReturnLinePopup::addAll()
{
    if (refused())
        return;
    document()->addQueued();
    close();
}
