/*
 * Shows one stored transfer as a table, with its edit and menu actions. load() reads the ledger
 * row into row_, and frame() turns it into rows and hands them to RecordView together with the
 * callbacks. The static helpers for unit, amount and elapsed time also serve the transfer list, so
 * a change to them alters both pages.
 */
#include "pages/stock/ActivityViewTransfer.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordView.h"

// Watching the ledger table lets a commit made in the editor or the menu reach this page.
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

// The number is printed as stored, without conversion, so the unit passed in must be the one the
// row was entered in.
QString ActivityViewTransfer::amount(double input, const QString& unit)
{
    return Formater::formaterBold(input) + u' ' + unit;
}

QString ActivityViewTransfer::elapsed(qint64 insertTimeMilli)
{
    return u'(' + Common::timeDifferent(insertTimeMilli) + u')';
}

// Transfers have no right of their own; they are judged by view_input, for this particular row.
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
    // Left out for a transfer of the plain product, which has no SKU id.
    if (row_.SKU_ID > 0)
        rows.append({.title = QStringLiteral("زیرشاخه"), .value = SKU::getName(row_.SKU_ID)});
    rows.append({.title = QStringLiteral("انبار مبدا"), .value = Store::getName(row_.FROM_STORE_ID)});
    rows.append({.title = QStringLiteral("انبار مقصد"), .value = Store::getName(row_.STORE_ID)});
    // IS_SUB selects the unit: INPUT 3 with IS_SUB 1 reads as 3 sub-units.
    rows.append({.title = QStringLiteral("مقدار انتقال"), .value = amount(row_.INPUT, unit(row_.PRODUCT_ID, row_.IS_SUB == 1))});
    rows.append({.title = QStringLiteral("زمان"), .value = row_.DATE_TIME + elapsed(row_.INSERT_TIME_MILLI)});
    rows.append({.title = QStringLiteral("اطلاعات بیشتر"), .value = row_.INFO});

    const auto close = guarded([this] { MyNavi::navi()->closePage(this); });
    // Remains empty when no form is registered. The zeros for product and SKU are ignored on an
    // edit, where the form takes both from the row.
    std::function<QWidget*(qint64 id)> editor;
    if (const auto& form = MyNavi::knownPages().addOrEditProductTransfer)
        editor = [form](qint64 id) { return form(id, 0, 0); };
    return RecordView::frame(this, {.title = kTitle,
                                    .table = InOut::TABLE,
                                    .id = id_,
                                    .sections = {new MyExpandLayout({MyTableRow::myTable(rows)}, kTitle)},
                                    .editor = editor,
                                    .menu = guarded([this, close] {
                                        // The menu is found by name when it is opened, and
                                        // onRemoved closes the page once its transfer is gone.
                                        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("transfer")))
                                            menu(id_, {.context = this, .onRemoved = close});
                                    })});
}
