/*
 * Holds the lines of a trade document and does the arithmetic, ordering, pricing and item lookup
 * on them without touching a widget. A picked item travels from the catalogue read by loadArray,
 * through a text or barcode match, to a line built by lineFor or keyLine and appended to the
 * shared list. Lines are marked removed instead of being erased, so counts and totals have to skip
 * the marked ones. Changing a line or the list leaves the stored grand total as it was until
 * computeSum runs, and pasting, clearing, removeLine and moveLive leave the line numbers alone
 * until checkRowIds runs.
 */
#include "pages/list_maker/ListMakerState.h"

#include <QDebug>

#include <algorithm>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "data/invoice/InvoiceLines.h"
#include "data/product/InOut.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"

namespace {

// Copy and paste meet at this one setting, so a new copy replaces the one before it, whichever
// document it came from.
const QString kCopyKey = QStringLiteral("BuySellListCopy");

const QString kSellPrice = QStringLiteral("sell_price");
const QString kSellPrice2 = QStringLiteral("sell_price2");
// Upper bound of the barcode chooser: 14 exact matches are cut to the first 10 in catalogue order.
constexpr int kChooserMost = 10;

// A stored barcode as the barcode path compares it: "null" is no barcode.
QString scanned(const QString& barcode)
{
    return Common::faToEnOnlyNum(barcode);
}

// A service or a cost: a line priced at the record's own price unless one is given.
template <typename Record>
void fillSelfPriced(ListStruct& row, const Record& record, std::optional<double> price)
{
    // A given price replaces the number but not the column name: with 500 passed for a record
    // priced 400, the fee is 500 and the column still reads "price".
    row.name = record.NAME;
    row.selectedPriceColumName = QStringLiteral("price");
    row.fee = price.value_or(record.PRICE);
    row.unit = record.UNIT;
    row.invoice_info = record.INVOICE_INFO;
}

} // namespace

ListMakerState::ListMakerState(const ListMakerOptions& options)
    : buyer_id(options.buyer_id)
    , seller_id(options.seller_id)
    , type(options.type)
    , is_buy(isBuyType(options.type))
    , is_back(isBackType(options.type))
{
}

// The discount comes off before the tax is added. With fee 1000, off_percent 10, tax 9, haveTax on
// and count 2: discount 100, net 900, with tax 981, total 1962. The same line on a document
// without tax gives 1800.
double ListMakerState::rowSum(const ListStruct& row) const
{
    double discount = row.off;
    if (row.off_percent > 0)
        discount = (row.off_percent / 100) * row.fee;
    double net = row.fee - discount;
    if (row.tax > 0 && haveTax)
        net = net + (row.tax / 100) * net;
    return net * row.count;
}

double ListMakerState::computeSum()
{
    // Starting from zero lets the total be computed again after any change without piling up on
    // the last result.
    sum = 0;
    for (const auto& row : rows) {
        if (!row->is_remove)
            sum = sum + rowSum(*row);
    }
    return sum;
}

// Count and discount are added up afresh here, but the sum is the stored one, so computeSum has to
// run after a change before this is read, or the row mixes new and old figures.
ListTotals ListMakerState::totals() const
{
    ListTotals totals{.sum = sum};
    for (const auto& row : liveRows()) {
        totals.count += row->count;
        totals.discount += discountOf(*row) * row->count;
    }
    return totals;
}

ListRows ListMakerState::liveRows() const
{
    ListRows live;
    for (const auto& row : rows) {
        if (!row->is_remove)
            live << row;
    }
    return live;
}

// Numbers run without gaps over the live lines: for A, a removed B, and C, A gets 1 and C gets 2,
// while B's old number may equal one of them. A number therefore identifies a line only among the
// live ones.
void ListMakerState::checkRowIds()
{
    qint64 number = 0;
    for (const auto& row : rows) {
        if (!row->is_remove)
            row->invoice_row_id = ++number;
    }
}

void ListMakerState::loadArray()
{
    product_service_cost_array = ItemCatalogue::read();
}

ListTransfer ListMakerState::copyList() const
{
    if (rows.isEmpty())
        return ListTransfer::Empty;
    // Encoding comes before the write, so a line that cannot be written leaves the previously
    // stored copy intact. A list whose lines are all removed still counts as something to copy,
    // and pasting it then ends in Empty.
    const std::optional<QString> text = ListStruct::encode(rows);
    if (!text) {
        qWarning() << "ListMaker: a line holds a number that cannot be written; the copy is kept";
        return ListTransfer::Unwritable;
    }
    return Settings::setString(kCopyKey, *text) ? ListTransfer::Done : ListTransfer::Failed;
}

ListTransfer ListMakerState::pasteList()
{
    const ListDecoded copy = ListStruct::decode(Settings::getString(kCopyKey, {}));
    if (!copy.ok()) {
        qWarning() << "ListMaker: the copied list cannot be read:" << copy.error;
        return ListTransfer::Unreadable;
    }
    // Collected apart from the document, so rows stays untouched on the unreadable and the empty
    // outcome.
    ListRows pasted;
    for (const auto& row : copy.rows) {
        if (row->is_remove)
            continue;
        // The copied line may stand for a stored movement of another document. With 0 the page's
        // save takes it as a new line instead of that movement.
        row->inout_id = 0;
        pasted << row;
    }
    if (pasted.isEmpty())
        return ListTransfer::Empty;
    rows << pasted;
    return ListTransfer::Done;
}

void ListMakerState::clearList()
{
    // The lines stay in the list with their mark because the page reads the removed ones on save
    // too.
    for (const auto& row : rows)
        row->is_remove = true;
}

void ListMakerState::clearQueues()
{
    selected_products.clear();
    selected_inouts.clear();
}

double ListMakerState::discountOf(const ListStruct& row)
{
    return row.off_percent > 0 ? (row.off_percent / 100) * row.fee : row.off;
}

// Positions count live lines, while rows also holds removed ones, so the target is found through
// the line standing there and not by its number.
void ListMakerState::moveLive(int from, int to)
{
    const ListRows live = liveRows();
    if (from == to || from < 0 || to < 0 || from >= live.size() || to >= live.size())
        return;
    const std::shared_ptr<ListStruct> moved = live.at(from);
    rows.removeOne(moved);
    // Looked up after the removal, since taking the moved line out shifts those behind it. In A B
    // C, moving 0 to 2 leaves B C with C at index 1, and inserting at 2 gives B C A. Moving 2 to 0
    // leaves A B with A at index 0, and inserting there gives C A B.
    const qsizetype target = rows.indexOf(live.at(to));
    rows.insert(from < to ? target + 1 : target, moved);
}

bool ListMakerState::moveToRowNumber(const std::shared_ptr<ListStruct>& row, qint64 n)
{
    const ListRows live = liveRows();
    if (n < 1 || n > live.size() || !live.contains(row))
        return false;
    // Row numbers start at 1 and live positions at 0, so number 3 is position 2. The range check
    // above keeps both positions valid for moveLive.
    moveLive(int(live.indexOf(row)), int(n - 1));
    checkRowIds();
    return true;
}

void ListMakerState::sortByPrice()
{
    // The stable sort keeps lines of equal price in their present order. Removed lines are sorted
    // along with the others, which shifts their place but not the live numbering.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->fee > b->fee; });
    checkRowIds();
}

void ListMakerState::sortByName()
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return FarsiUtils::comparePersianSmart(a->name, b->name) < 0; });
    checkRowIds();
}

void ListMakerState::countUp(ListStruct& row)
{
    row.count = row.count + 1;
}

// Counts may be fractions: 2.5 becomes 1.5, 1 stays 1, and 0.5 would become -0.5 and is set to 0.
// Taking a line out is left to removeLine.
void ListMakerState::countDown(ListStruct& row)
{
    const double lower = row.count - 1;
    if (lower == 0)
        return;
    row.count = lower < 0 ? 0 : lower;
}

bool ListMakerState::switchUnit(ListStruct& row) const
{
    if (row.product_id <= 0)
        return false;
    const Product_i product = Product::getInstance(row.product_id);
    if (product.ZARIB == 0)
        return false;
    // Flipped first, because the price column, the unit name and the history prices below are all
    // chosen by the new value.
    row.isSub = !row.isSub;
    row.fee = buyPriceHidden(row.product_id) ? 0 : Product::getPrice(row.product_id, startColumn(row.isSub));
    row.unit = row.isSub ? product.UNIT_SUB : product.UNIT;
    // priceSuggestions loads the hints only while all four are empty, so without this reload the
    // price list would go on offering the other unit's prices.
    loadHistoryPrice(row);
    return true;
}

void ListMakerState::removeLine(ListStruct& row)
{
    focus_new_row = false;
    row.is_remove = true;
}

QString ListMakerState::sellPriceColumName(bool isSub)
{
    // The login name is part of the preference key, so users sharing one installation each keep
    // their own choice.
    const QString chosen = MyPreferences::getString(Login::getLoginUserName() + QStringLiteral("def_sell_price"));
    // Only the two sell columns are taken: the preference names a column read from the rows.
    const bool second = chosen == kSellPrice2;
    if (isSub)
        return second ? QStringLiteral("sell_price_sub2") : QStringLiteral("sell_price_sub");
    return second ? kSellPrice2 : kSellPrice;
}

QString ListMakerState::startColumn(bool isSub) const
{
    if (is_buy)
        return isSub ? QStringLiteral("buy_price_sub") : QStringLiteral("buy_price");
    return sellPriceColumName(isSub);
}

std::optional<qint64> ListMakerState::historyPersonId() const
{
    if (type == 1 || type == 2)
        return selectedBuyerId;
    // The shop's own side is -1, so the larger id is the other party: buyer 12 and seller -1 give
    // 12. With no id above 0 there is no person to look up.
    const qint64 party = std::max(buyer_id, seller_id);
    return party > 0 ? std::optional<qint64>(party) : std::nullopt;
}

// Overwrites the two sell prices on every call for a product, but the two last sale prices only
// when a sale is found. A line without a product is left as it is.
void ListMakerState::loadHistoryPrice(ListStruct& row) const
{
    if (row.product_id == 0)
        return;
    if (const std::optional<double> last = InvoiceLines::lastSalePrice(row.product_id, row.isSub, std::nullopt))
        row.historyLastSalePrice = last;
    if (const std::optional<qint64> person = historyPersonId()) {
        if (const std::optional<double> last = InvoiceLines::lastSalePrice(row.product_id, row.isSub, person))
            row.historyLastPersonPrice = last;
    }
    const Product_i product = Product::getInstance(row.product_id);
    row.historySellPrice = row.isSub ? product.SELL_PRICE_SUB : product.SELL_PRICE;
    row.historySellPrice2 = row.isSub ? product.SELL_PRICE_SUB2 : product.SELL_PRICE2;
}

QList<KeyValue> ListMakerState::priceSuggestions(ListStruct& row, const QString& typed) const
{
    if (is_buy)
        return {};
    // The hints are kept on the line, so further typing in the price cell does not read them again
    // once one is filled.
    if (!row.historySellPrice && !row.historySellPrice2 && !row.historyLastSalePrice && !row.historyLastPersonPrice)
        loadHistoryPrice(row);
    QList<KeyValue> prices{{QStringLiteral("قیمت جدید"), Test::tDouble(typed)},
                           {QStringLiteral("قیمت اول"), row.historySellPrice.value_or(0)}};
    if (row.historySellPrice2.value_or(0) > 0)
        prices << KeyValue{QStringLiteral("قیمت دوم"), *row.historySellPrice2};
    prices << KeyValue{QStringLiteral("آخرین فروش"), row.historyLastSalePrice.value_or(0)}
           << KeyValue{QStringLiteral("آخرین فروش به شخص"), row.historyLastPersonPrice.value_or(0)};
    return prices;
}

bool ListMakerState::buyPriceHidden(qint64 productId) const
{
    // The document side is tested first, so on a sale the access right is not asked at all.
    return is_buy && Access::isDeny(QStringLiteral("view_buy_price"), productId);
}

QList<AllStruct> ListMakerState::getSuggestionArray(const QString& text)
{
    QList<AllStruct> found;
    const SearchEngin::Query query(text);
    for (AllStruct& entry : product_service_cost_array) {
        // The loop runs by reference, so the score is written into the catalogue entry itself
        // before the entry is copied to the result. This is why the search cannot be const.
        entry.score = query.score(entry.name, {.barcode = entry.barCode, .details = entry.code});
        if (entry.score > 0)
            found << entry;
    }
    // Entries of equal score keep their catalogue order, which keeps the list steady while the
    // user types.
    std::stable_sort(found.begin(), found.end(), [](const AllStruct& a, const AllStruct& b) { return a.score > b.score; });
    return found;
}

// The entry supplies just the type and id; name, unit, price and tax come from the records, so a
// catalogue read earlier does not put old values on a line. An entry that is not a SKU, product or
// service is taken as an invoice cost. The caller appends the line and renumbers.
std::shared_ptr<ListStruct> ListMakerState::lineFor(const AllStruct& entry, std::optional<double> price) const
{
    auto row = ListStruct::make();
    row->count = 1;
    if (entry.type == u"sku") {
        const SKU_i sku = SKU::getInstance(entry.id);
        // An instance with ID 0 means the record was not found, for each of the record kinds here.
        if (sku.ID == 0)
            return nullptr;
        const Product_i product = Product::getInstance(sku.PRODUCT_ID);
        row->sku_id = sku.ID;
        row->product_id = sku.PRODUCT_ID;
        row->name = sku.NAME;
        row->selectedPriceColumName = startColumn();
        row->fee = price.value_or(SKU::getPrice(sku.ID, row->selectedPriceColumName));
        row->unit = product.UNIT;
        row->invoice_info = sku.INVOICE_INFO;
        row->tax = product.TAX;
        if (sku.TYPE == 1)
            row->formula = sku.FORMULA;
    } else if (entry.type == u"product") {
        const Product_i product = Product::getInstance(entry.id);
        if (product.ID == 0)
            return nullptr;
        row->product_id = product.ID;
        row->name = product.NAME;
        row->selectedPriceColumName = startColumn();
        row->fee = price.value_or(Product::getPrice(product.ID, row->selectedPriceColumName));
        row->unit = product.UNIT;
        row->sub_unit = product.UNIT_SUB;
        row->tax = product.TAX;
        row->invoice_info = product.INVOICE_INFO;
        row->haveSubProduct = product.ZARIB != 0;
        if (product.TYPE == 1)
            row->formula = product.FORMULA;
    } else if (entry.type == u"service") {
        const Service_i service = Service::getInstance(entry.id);
        if (service.ID == 0)
            return nullptr;
        row->service_id = service.ID;
        fillSelfPriced(*row, service, price);
        row->tax = service.TAX;
        row->service_fix_price = service.FIX_PRICE;
    } else {
        const InvoiceCost_i cost = InvoiceCost::getInstance(entry.id);
        if (cost.ID == 0)
            return nullptr;
        row->invoice_cost_id = cost.ID;
        fillSelfPriced(*row, cost, price);
    }
    // Comes after the pricing, so a hidden buy price ends as 0 even when the caller passed a
    // price.
    if (row->product_id > 0 && buyPriceHidden(row->product_id))
        row->fee = 0;
    return row;
}

// Gathers every entry whose digits contain the scanned ones, then decides by how many there are. A
// query without digits gathers nothing, as an empty string would be contained in every barcode.
BarcodeMatch ListMakerState::findBarcode(const QString& query) const
{
    const QString wanted = Common::faToEnOnlyNum(query);
    QList<AllStruct> candidates;
    for (const AllStruct& entry : product_service_cost_array) {
        if (!wanted.isEmpty() && scanned(entry.barCode).contains(wanted))
            candidates << entry;
    }
    // A lone candidate is taken only if its digits are equal: scanning 123 does not take an item
    // with barcode 91234.
    if (candidates.size() == 1) {
        if (scanned(candidates.first().barCode) == wanted)
            return {.take = candidates.first()};
        return {};
    }
    QList<AllStruct> exact;
    for (const AllStruct& entry : candidates) {
        if (entry.barCode == Common::faToEn(query))
            exact << entry;
    }
    // Among several candidates a chooser needs at least two exact matches; otherwise the result is
    // empty and the caller finds neither an item nor a list in it.
    if (exact.size() < 2)
        return {};
    return {.chooser = exact.mid(0, kChooserMost)};
}

std::shared_ptr<ListStruct> ListMakerState::liveLineOf(const AllStruct& entry) const
{
    const bool sku = entry.type == u"sku";
    for (const auto& row : rows) {
        // A removed line is passed over, so picking its item again makes a new line and does not
        // bring the old one back.
        if (!row->is_remove && (sku ? row->sku_id : row->product_id) == entry.id)
            return row;
    }
    return nullptr;
}

QString ListMakerState::checkSelectedItem(const AllStruct& entry)
{
    if (const std::shared_ptr<ListStruct> row = liveLineOf(entry)) {
        countUp(*row);
        return QStringLiteral("کالای ") + entry.name + QStringLiteral(" به ") + Formater::formater(row->count)
            + QStringLiteral(" افزایش یافت.");
    }
    const QString key = entry.type == u"sku" ? Product::skuKey(entry.id) : Product::productKey(entry.id);
    // Movement id 0 makes the key decide the item. An empty text tells the caller that the record
    // is gone and nothing was added.
    if (!loadProductToListFast(key, 0))
        return {};
    return QStringLiteral("کالای ") + entry.name + QStringLiteral(" به لیست اضافه شد.");
}

// Leaves tax and the hidden buy price to the caller: loadProductToListFast sets both before it
// appends the line.
std::shared_ptr<ListStruct> ListMakerState::keyLine(const QString& key, const QString& skuUnit, const QString& productUnit) const
{
    auto row = ListStruct::make();
    row->selectedPriceColumName = startColumn();
    row->count = 1;
    const qint64 id = Product::keyId(key);
    if (Product::isSkuKey(key)) {
        const SKU_i sku = SKU::getInstance(id);
        if (sku.ID == 0)
            return nullptr;
        const Product_i product = Product::getInstance(sku.PRODUCT_ID);
        row->name = product.NAME + u' ' + sku.NAME;
        row->sku_id = sku.ID;
        row->product_id = sku.PRODUCT_ID;
        row->unit = product.UNIT.isEmpty() ? skuUnit : product.UNIT;
        row->fee = SKU::getPrice(sku.ID, row->selectedPriceColumName);
        row->invoice_info = sku.INVOICE_INFO;
        if (sku.TYPE == 1)
            row->formula = sku.FORMULA;
        return row;
    }
    const Product_i product = Product::getInstance(id);
    if (product.ID == 0)
        return nullptr;
    row->product_id = product.ID;
    row->name = product.NAME;
    row->fee = Product::getPrice(product.ID, row->selectedPriceColumName);
    row->unit = product.UNIT.isEmpty() ? productUnit : product.UNIT;
    row->sub_unit = product.UNIT_SUB;
    row->invoice_info = product.INVOICE_INFO;
    row->haveSubProduct = product.ZARIB != 0;
    if (product.TYPE == 1)
        row->formula = product.FORMULA;
    return row;
}

std::shared_ptr<ListStruct> ListMakerState::loadProductToListFast(const QString& key, qint64 inoutId)
{
    std::optional<InOut_i> movement;
    QString itemKey = key;
    if (inoutId >= 1) {
        movement = InOut::getInstance(inoutId);
        if (movement->ID == 0)
            return nullptr;
        // A movement of a SKU has to go back as that SKU, so the product is used only when the
        // movement names none.
        itemKey = movement->SKU_ID >= 1 ? Product::skuKey(movement->SKU_ID) : Product::productKey(movement->PRODUCT_ID);
    }
    const std::shared_ptr<ListStruct> row = keyLine(itemKey, QStringLiteral("تعداد"), {});
    if (!row)
        return nullptr;
    // As a line picked in the search cell: a taxed sale must show what its save stores.
    row->tax = Product::getTax(row->product_id);
    // A return is priced at what the past movement was booked at, not at today's price, and keeps
    // that movement's id as its link. Without a movement the catalogue price stays and the link is
    // 0.
    if (is_back) {
        if (movement)
            row->fee = movement->PRICE;
        row->back_attach_id = movement ? movement->ID : 0;
    }
    // Has to follow the return price: a return to a supplier counts as the buy side too, and the
    // movement's price would otherwise show what the user may not see.
    if (buyPriceHidden(row->product_id))
        row->fee = 0;
    rows << row;
    checkRowIds();
    return row;
}

// No value and 0 differ here: no value means the price is hidden and the field stays empty, while
// 0 is a real price.
std::optional<double> ListMakerState::pickPrice(const AllStruct& entry) const
{
    if (entry.type == u"sku") {
        if (buyPriceHidden(SKU::getProuctId(entry.id)))
            return std::nullopt;
        return SKU::getPrice(entry.id, startColumn());
    }
    if (entry.type == u"product") {
        if (buyPriceHidden(entry.id))
            return std::nullopt;
        return Product::getPrice(entry.id, startColumn());
    }
    if (entry.type == u"service")
        return Service::getInstance(entry.id).PRICE;
    return InvoiceCost::getInstance(entry.id).PRICE;
}

std::shared_ptr<ListStruct> ListMakerState::finalizeAddToList(double fee, double count)
{
    if (!selected_item)
        return nullptr;
    // The typed fee goes in as the given price, so it wins over the catalogue price, except where
    // lineFor hides the buy price.
    const std::shared_ptr<ListStruct> row = lineFor(*selected_item, fee);
    // Cleared before the check, so a pick whose record is gone does not stay behind for the next
    // add.
    selected_item.reset();
    if (!row)
        return nullptr;
    row->count = count;
    rows << row;
    checkRowIds();
    return row;
}
