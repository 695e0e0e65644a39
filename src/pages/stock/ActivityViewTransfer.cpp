#include "pages/stock/ActivityViewTransfer.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/InOutSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/table/MyTableRow.h"
#include "pages/stock/ActivityAddOrEditProductTransfer.h"
#include "pages/record/RecordMenu.h"
#include "pages/record/RecordView.h"

ActivityViewTransfer::ActivityViewTransfer(qint64 transferId, QWidget* parent)
    : Activity(parent)
    , id_(transferId)
{
    watch({InOut::TABLE});
    refresh();
}

QString ActivityViewTransfer::unit(qint64 productId, bool sub)
{
    const QString none = QStringLiteral("عدد");
    return sub ? Product::getSubUnit(productId, none) : Product::getUnit(productId, none);
}

QString ActivityViewTransfer::amount(double input, const QString& unit)
{
    return Formater::formaterBold(input) + u' ' + unit;
}

QString ActivityViewTransfer::elapsed(qint64 insertTimeMilli)
{
    return u'(' + Common::timeDifferent(insertTimeMilli) + u')';
}

bool ActivityViewTransfer::denied() const
{
    return Access::isDeny(QStringLiteral("view_input"), id_);
}

void ActivityViewTransfer::load()
{
    row_ = InOut::getInstance(id_);
}

QWidget* ActivityViewTransfer::frame()
{
    QList<MyTableRow> rows{{.title = QStringLiteral("کالا"), .value = Product::getName(row_.PRODUCT_ID)}};
    if (row_.SKU_ID > 0)
        rows.append({.title = QStringLiteral("زیرشاخه"), .value = SKU::getName(row_.SKU_ID)});
    rows.append({.title = QStringLiteral("انبار مبدا"), .value = Store::getName(row_.FROM_STORE_ID)});
    rows.append({.title = QStringLiteral("انبار مقصد"), .value = Store::getName(row_.STORE_ID)});
    rows.append({.title = QStringLiteral("مقدار انتقال"), .value = amount(row_.INPUT, unit(row_.PRODUCT_ID, row_.IS_SUB == 1))});
    rows.append({.title = QStringLiteral("زمان"), .value = row_.DATE_TIME + elapsed(row_.INSERT_TIME_MILLI)});
    rows.append({.title = QStringLiteral("اطلاعات بیشتر"), .value = row_.INFO});

    const auto redraw = guarded([this] { refresh(); });
    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    return RecordView::frame(this, {.title = kTitle,
                                    .table = InOut::TABLE,
                                    .id = id_,
                                    .sections = {new MyExpandLayout({MyTableRow::myTable(rows)}, kTitle)},
                                    .editor = [](qint64 id) { return new ActivityAddOrEditProductTransfer(id, 0, 0); },
                                    .onChange = redraw,
                                    .menu = guarded([this, redraw, close] { openBottomSheet(this, row_, close, redraw); })});
}

void ActivityViewTransfer::openBottomSheet(QWidget*, const InOut_i& row, std::function<void()> onRemoved,
                                           std::function<void()> onEdited)
{
    const QColor white = MyColors::text_always_white();
    QList<BottomSheetStruct> rows;
    RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white),
                     [id = row.ID] { return new ActivityAddOrEditProductTransfer(id, 0, 0); }, std::move(onEdited));
    RecordMenu::removal(rows, {.denied = [row] { return InOutSave::removalDenied(row); },
                               .remove = [row] { return InOutSave::remove(row); },
                               .onRemoved = std::move(onRemoved),
                               .caption = QStringLiteral("حذف انتقال")});
    MyBottomSheet::show(rows);
}
