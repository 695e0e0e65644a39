/*
 * Lists a product's transfers, one row widget per record of a lazily read query. The query is
 * fixed at construction from the product, the SKU and the user's view_input level; each model
 * reset redraws the page. For a row, buildRow() reads the record through rowAt() and rowText(),
 * and its tap and menu go through the pages registered in MyNavi. The wording of amounts and
 * elapsed times is shared with ActivityViewTransfer.
 */
#include "pages/stock/ActivityTransferList.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/product/Product.h"
#include "data/product/Transfer.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/list/LazyQueryModel.h"
#include "pages/stock/ActivityViewTransfer.h"
#include "pages/record/RecordRow.h"

namespace {

// One right with two uses: level 0 denies the page, and level 1 is passed to the query as its
// own-rows limit.
const QString kRight = QStringLiteral("view_input");

} // namespace

// The cast is valid because the base was handed a LazyQueryModel in this same initializer list.
// The call is qualified since this class's own model() would return model_, which is not set yet
// at that point. Both unit names are read once here and reused by the rows.
ActivityTransferList::ActivityTransferList(qint64 productId, qint64 skuId, QWidget* parent)
    : ListPage(new LazyQueryModel(Transfer::listQuery(productId, skuId, Access::getValue(kRight) == 1)),
               [this](QWidget*, int index) { return buildRow(index); },
               {.bar = {.desc = QStringLiteral("لیست انتقالات ") + Product::getName(productId), .type = 1},
                .addText = QStringLiteral("انتقال جدید"),
                .addKey = QStringLiteral("addTransfer"),
                .addRound = true,
                .onAdd = [productId, skuId] {
                    // With no form registered, the add button does nothing. The leading 0 asks for
                    // a new transfer.
                    if (const auto& form = MyNavi::knownPages().addOrEditProductTransfer)
                        Common::openActivity(form(0, productId, skuId));
                }},
               parent)
    , productId_(productId)
    , skuId_(skuId)
    , unit_(ActivityViewTransfer::unit(productId, false))
    , subUnit_(ActivityViewTransfer::unit(productId, true))
    , model_(static_cast<LazyQueryModel*>(ListPage::model()))
{
    // A reload after a commit elsewhere may empty or fill the list.
    connect(model_, &LazyQueryModel::modelReset, this, [this] { draw(); });
    refresh();
}

bool ActivityTransferList::denied() const
{
    return Access::getValue(kRight) == 0;
}

void ActivityTransferList::load()
{
    model_->reload();
}

InOut_i ActivityTransferList::rowAt(int index) const
{
    InOut_i row = InOut::columns().read(model_->record(index));
    // Set from the page, since the rows listed all belong to this one product.
    row.PRODUCT_ID = productId_;
    return row;
}

// The record is used twice: rowAt() gives the ledger columns, while the two store names are joined
// columns read straight from the map. IS_SUB 1 puts the sub-unit after the amount, any other value
// the main unit.
QString ActivityTransferList::rowText(int index) const
{
    const InOut_i row = rowAt(index);
    const QVariantMap names = model_->record(index);
    return QStringLiteral("انبار مبدا:  ") + Test::bold(Test::tString(names, Transfer::FROM_STORE_NAME)) + u'\n'
        + QStringLiteral("انبار مقصد:  ") + Test::bold(Test::tString(names, Transfer::STORE_NAME)) + u'\n'
        + QStringLiteral("مقدار انتقال:  ") + ActivityViewTransfer::amount(row.INPUT, row.IS_SUB == 1 ? subUnit_ : unit_) + u'\n'
        + QStringLiteral("زمان:  ") + row.DATE_TIME + u' ' + ActivityViewTransfer::elapsed(row.INSERT_TIME_MILLI);
}

// The callbacks copy the row's id instead of keeping the index, because a reload can put another
// transfer at the same position.
QWidget* ActivityTransferList::buildRow(int index)
{
    const InOut_i row = rowAt(index);
    // The list reads again by itself after a commit to its rows: the opened page and menu
    // need not tell it.
    return new RecordRow({.key = QStringLiteral("transfer_%1").arg(row.ID),
                          .imagePath = Img::imagePath(InOut::preImageName, row.ID),
                          .icon = MyIcons::swap(MyColors::hint(), 24),
                          .subtitle = rowText(index),
                          .onTap = [id = row.ID] {
                              // Looked up at the tap, not when the row is built; without a
                              // registered page the tap has no effect.
                              if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(QStringLiteral("transfer")))
                                  Common::openActivity(view(id));
                          },
                          .onMenu = guarded([this, id = row.ID] {
                              if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("transfer")))
                                  menu(id, {.context = this});
                          })});
}
