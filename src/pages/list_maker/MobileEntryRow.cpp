/*
 * Runs the entry row of the narrow layout, where an item is searched, given a count and a price,
 * and added to the document. Typing fills a suggestion list; a pick is stored in the shared
 * document as selected_item, locks the search field and moves the focus to the count, then Enter
 * leads to the price and from there to the new line. Adding or unpicking empties the fields for
 * the next item. The visibility of both buttons is worked out in refresh, which has to run after a
 * change to the pick, the texts or the loaded price.
 */
#include "pages/list_maker/MobileEntryRow.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/PriceSave.h"
#include "data/product/SKU.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/SuggestionList.h"
#include "pages/list_maker/ItemSuggestions.h"
#include "pages/list_maker/LineCells.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineEditorHost.h"
#include "pages/list_maker/PriceCell.h"
#include "pages/product/ProductUi.h"

namespace {

constexpr int kPriceRowHeight = 40;

const QString kSearchHint = QStringLiteral("جستجوی کالا, خدمات…");

} // namespace

// The row keeps references to the document and the host, and its callbacks use them for as long as
// it lives, so both must outlive it.
MobileEntryRow::MobileEntryRow(LineDocument& document, LineEditorHost& host, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , host_(host)
{
    // Right to left, so the first widget added to a row stands at the right: search, then count,
    // then price.
    setLayoutDirection(Qt::RightToLeft);
    search_ = new MyEditText(QString(), {.autoFocus = false,
                                         .key = QStringLiteral("mobileSearch"),
                                         .labelText = kSearchHint,
                                         .onChanged = [this](const QString& text) { searched(text); },
                                         .onSubmitted = [this](const QString&) { list_->pickHighlighted(); }});
    search_->setAccessibleName(kSearchHint);
    // The index is checked against found_ because the list knows only row numbers, and the entries
    // behind them change with each search.
    list_ = new SuggestionList(search_, {.above = true, .onPick = [this](int index) {
                                             if (index >= 0 && index < found_.size())
                                                 pick(found_.at(index));
                                         }});
    QColor cross = MyColors::red();
    cross.setAlphaF(0.6);
    unpick_ = new MyIconButtonSmall([this] { clearPick(); }, MyIcons::close(cross, 20));
    unpick_->setObjectName(QStringLiteral("unpick"));
    unpick_->hide();

    count_ = new MyEditText(QString(), {.autoFocus = false,
                                        .isPrice = true,
                                        .key = QStringLiteral("mobileCount"),
                                        .labelText = QStringLiteral("تعداد"),
                                        .max_lenght = 30,
                                        .onChanged = [this](const QString&) { refresh(); },
                                        .onSubmitted = [this](const QString&) {
                                            fee_->setFocus();
                                            fee_->setCursorPosition(int(fee_->text().size()));
                                        },
                                        .showCalculator = false});
    count_->setAccessibleName(QStringLiteral("تعداد"));

    // Read through a const view: the price hints may look at the pick but cannot change the
    // document.
    const ListMakerState& state = document_;
    fee_ = new PriceCell(QString(), {.key = QStringLiteral("mobileFee"),
                                     .label = QStringLiteral("فی"),
                                     .above = true,
                                     .rowHeight = kPriceRowHeight,
                                     .suggestions = [&state](const QString& typed) -> QList<KeyValue> {
                                         // Without a pick there is no product to take hints from,
                                         // so the price field offers none.
                                         if (typed.isEmpty() || !state.selected_item)
                                             return {};
                                         // A scratch line of the picked item, in the main unit, for its price hints.
                                         ListStruct scratch;
                                         const AllStruct& item = *state.selected_item;
                                         if (item.type == u"product")
                                             scratch.product_id = item.id;
                                         if (item.type == u"sku") {
                                             scratch.sku_id = item.id;
                                             // Price history is kept by product, so a SKU needs
                                             // its product's id here too, or no past prices would
                                             // be found for it.
                                             scratch.product_id = SKU::getProuctId(item.id);
                                         }
                                         return state.priceSuggestions(scratch, typed);
                                     },
                                     .onUpdate = [this](const QString&) { refresh(); },
                                     .onEnter = [this] { finalizeAddToList(); }});

    auto* fields = new QHBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(4);
    auto* searchBox = new QHBoxLayout;
    searchBox->setContentsMargins(0, 0, 0, 0);
    searchBox->setSpacing(0);
    searchBox->addWidget(search_, 1);
    searchBox->addWidget(unpick_);
    // The stretches 4, 2 and 3 share the width left by the two gaps: 360 pixels are split into
    // about 160, 80 and 120, as far as the fields' minimum sizes allow.
    fields->addLayout(searchBox, 4);
    fields->addWidget(count_, 2);
    fields->addWidget(fee_, 3);

    add_ = new MyBtn([this] { finalizeAddToList(); }, QStringLiteral("افزودن به لیست"),
                     {.icon = MyIcons::add(MyColors::color_primary(), 18), .key = QStringLiteral("mobileAdd"), .type = 5});
    updatePrice_ = new MyBtn([this] { updatePrice(); }, QStringLiteral("بروزرسانی قیمت کالا"),
                             {.icon = MyIcons::update(MyColors::color_primary(), 18), .key = QStringLiteral("mobileUpdatePrice"), .type = 5});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(add_);
    buttons->addWidget(updatePrice_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(LineCells::divider());
    // Sets the first visibility of both buttons, so it has to wait until the fields and the
    // buttons exist.
    refresh();
}

void MobileEntryRow::searched(const QString& text)
{
    // A changed text no longer names the picked item, so the pick is dropped before searching.
    // Kept, it would be added under a text that does not belong to it.
    if (document_.selected_item) {
        document_.selected_item.reset();
        search_->setReadOnly(false);
        unpick_->hide();
    }
    // An empty text clears the suggestions without asking the catalogue.
    found_ = text.isEmpty() ? QList<AllStruct>{} : document_.getSuggestionArray(text);
    QList<int> heights(found_.size(), ItemSuggestions::kRowHeight);
    list_->setRows(heights, [this](int index) {
        // Copied for the click handler below, as found_ may hold another search's results by the
        // time the row is clicked.
        const AllStruct entry = found_.at(index);
        return ItemSuggestions::row(entry, [this, entry] {
            host_.openNew(entry);
            search_->clearText();
        });
    });
    refresh();
}

void MobileEntryRow::pick(const AllStruct& entry)
{
    LineDocument& state = document_;
    state.selected_item = entry;
    const std::optional<double> price = state.pickPrice(entry);
    // A hidden buy price leaves the field empty instead of showing 0, which would read as a real
    // price.
    fee_->setText(price ? Formater::formater(*price) : QString());
    // The loaded price serves the update button, which exists for products alone, so other picks
    // leave it as it was.
    if (entry.type == u"product")
        state.loaded_price = price.value_or(0);
    list_->setRows({}, {});
    search_->setText(entry.name);
    // Locked while picked, so the text keeps naming the item. The cross beside it is the way to
    // choose another.
    search_->setReadOnly(true);
    unpick_->show();
    count_->setText(QStringLiteral("1"));
    count_->setFocus();
    count_->setCursorPosition(int(count_->text().size()));
    // Last, because it compares the price text with loaded_price and needs both set for the new
    // item.
    refresh();
}

void MobileEntryRow::clearPick()
{
    document_.selected_item.reset();
    search_->setReadOnly(false);
    unpick_->hide();
    search_->setText(QString());
    count_->setText(QString());
    fee_->setText(QString());
    list_->setRows({}, {});
    refresh();
}

void MobileEntryRow::finalizeAddToList()
{
    // Both texts are read before clearPick empties them. The fields are emptied whether or not a
    // line came of it, since the document drops the pick either way.
    document_.finalizeAddToList(Test::tDouble(fee_->text()), Test::tDouble(count_->text()));
    clearPick();
    // The focus waits for the next pass of the event loop, after the handling of the current key
    // or click has ended. With search_ as the context object the call is dropped if the field is
    // destroyed before then.
    QTimer::singleShot(0, search_, [field = search_] { field->setFocus(); });
}

bool MobileEntryRow::mayUpdatePrice() const
{
    const ListMakerState& state = document_;
    if (!state.selected_item || state.selected_item->type != u"product")
        return false;
    const qint64 id = state.selected_item->id;
    // The catalogue price is written only by a user who may edit the product, and a buy
    // price hidden from him must not show itself through the button.
    return !state.buyPriceHidden(id) && !Access::isDeny(QStringLiteral("edit_product"), id);
}

void MobileEntryRow::refresh()
{
    // Adding is offered as soon as the search field holds text; updating only while the typed
    // price differs from the loaded one. With 1000 loaded, typing 1200 shows the update button and
    // going back to 1000 hides it.
    add_->setVisible(!search_->text().isEmpty());
    updatePrice_->setVisible(mayUpdatePrice() && Test::tDouble(fee_->text()) != document_.loaded_price);
}

void MobileEntryRow::updatePrice()
{
    // The rights are asked again at the click, so the write does not rest on the button having
    // been hidden in time.
    if (!mayUpdatePrice())
        return;
    ListMakerState& state = document_;
    const double price = Test::tDouble(fee_->text());
    // Writes to the column the price was picked from, in the main unit: the buy price on the buy
    // side, otherwise the user's chosen sell price. If the write does not land, loaded_price stays
    // and the button remains for another try.
    if (!ProductUi::landed(PriceSave::write({.product_id = state.selected_item->id}, state.startColumn(), price)))
        return;
    // The written price becomes the one to compare with, so the refresh below hides the button
    // until the price is changed again.
    state.loaded_price = price;
    refresh();
}
