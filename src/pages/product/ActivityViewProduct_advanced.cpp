/*
 * Builds the page of a product that has SKUs and keeps it current. load() copies the product, its
 * attribute names, unit, stock and SKUs into members, and frame() turns those members into
 * widgets, leaving out what the user's rights forbid. The profit comes by another way: a worker
 * started in the constructor delivers it later, and it is stored and drawn without a new load().
 * Forms, menus and lists come from MyNavi::knownPages(), and each is tested before use because an
 * entry may be empty.
 */
#include "pages/product/ActivityViewProduct_advanced.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/Benefit.h"
#include "data/product/Inventory.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU_Attribute.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"
#include "pages/product/ActivitySKUList.h"
#include "pages/product/ProductUi.h"
#include "pages/product/ProductViewParts.h"

ActivityViewProduct_advanced::ActivityViewProduct_advanced(qint64 productId, QWidget* parent)
    : Activity(parent)
    , productId_(productId)
{
    refresh();
    // The page is first built with profit_ empty; the figure is filled in when this worker
    // answers.
    Continuation::whileAlive(Benefit::getProductBenefitByThread(productId_, Product::TABLE), this, [this](double profit) {
        // The page is the timer's context object, so destroying it during the 50 ms wait cancels
        // the call and this stays valid inside.
        QTimer::singleShot(kApplyDelayMs, this, [this, profit] {
            // load() does not touch profit_, so draw() is enough here and a later reload keeps the
            // figure.
            profit_ = profit;
            draw();
        });
    });
    Product::plusView(productId_);
    // After the count of views: a form, a menu, an attribute or a stock document changes what is shown.
    watch({Product::TABLE, SKU::TABLE, SKU_Attribute::TABLE, InOut::TABLE});
}

bool ActivityViewProduct_advanced::denied() const
{
    return Access::isDeny(QStringLiteral("view_product"), productId_);
}

// Each part between # signs becomes a name followed by a dash, and surplus dashes are cut
// afterwards. "#3#5" splits into an empty part, "3" and "5"; the empty part converts to id 0, and
// if that id has no name the text is " - A - B - " for names A and B, which ends as "A - B".
QString ActivityViewProduct_advanced::attributeNames(const QString& variables)
{
    QString text;
    for (const QString& part : variables.split(u'#'))
        text += SKU_Attribute::getName(part.toLongLong()) + QStringLiteral(" - ");
    // Every part adds a dash behind itself, so the last one separates nothing and is removed.
    if (text.trimmed().endsWith(u'-'))
        text.remove(text.lastIndexOf(u'-'), 1);
    // A leading dash stems from the empty part before the first #; a text that starts with a
    // number does not get one from there.
    if (text.trimmed().startsWith(u'-'))
        text = text.trimmed().mid(1).trimmed();
    return text.trimmed();
}

void ActivityViewProduct_advanced::load()
{
    product_ = Product::getInstance(productId_);
    variables_ = attributeNames(product_.VARIABLES);
    unit_ = product_.UNIT;
    // Stock is read whatever the rights are; loadInventory() decides whether it is shown.
    stock_ = Inventory::getProductInputOutputUpToDate(productId_);
    // The newest first.
    arrayAll_ = SKU::ofProduct(productId_);
    // skuSection() takes its rows from the front of this list, so the order here decides which
    // SKUs appear.
    std::reverse(arrayAll_.begin(), arrayAll_.end());
}

void ActivityViewProduct_advanced::removeItem()
{
    MyNavi::navi()->closePage(this);
}

QWidget* ActivityViewProduct_advanced::frame()
{
    QList<QWidget*> children{ProductViewParts::header(product_.NAME)};
    // An id below 1 means that no main group is set, and the page then has no group line.
    if (product_.MAIN_GROUP >= 1) {
        children.append(ProductUi::centred(
            ProductCategory::getGroupWidget(product_.MAIN_GROUP, product_.SUB_GROUP, {.group_clickable = true})));
    }
    QList<MyTableRow> rows{
        {.title = QStringLiteral("خصوصیات کالا"), .value = variables_},
        {.title = QStringLiteral("واحد شمارش"), .value = unit_},
        {.title = QStringLiteral("درصد مالیات بر ارزش افزوده"), .value = Formater::formaterBold(product_.TAX) + QStringLiteral(" %")},
    };
    MyTableRow tags{.title = QStringLiteral("تگها")};
    // Without a tag widget the row still stands in the table, with an empty text as its value.
    if (QWidget* chips = ProductCategory::getTagsWidget(product_.TAGS, {.clickable = true}))
        tags.valueView = chips;
    else
        tags.value = QString();
    rows.append(tags);
    if (Access::isAdmin())
        rows.append(ProductViewParts::profitRow({.profit = profit_}));
    children.append(new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("اطلاعات تکمیلی")));
    // Both builders return null when the user may not see their section, so null is filtered out
    // before the list goes to the scaffold.
    for (QWidget* section : {loadInventory(), loadSummary()}) {
        if (section != nullptr)
            children.append(section);
    }
    children.append(skuSection());

    const auto reload = guarded([this] { refresh(); });
    const auto edit = guarded([this] {
        if (const auto& form = MyNavi::knownPages().addOrEditProductAdvanced)
            Common::openActivity(form(productId_, {}));
    });
    const auto menu = guarded([this] {
        // value() yields an empty RecordMenu for a key that is not registered, and the condition
        // then lets the tap do nothing.
        if (const NaviPages::RecordMenu open = MyNavi::knownPages().recordMenus.value(QStringLiteral("product")))
            open(productId_, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
    });
    return MyScaffold::getViewUi(edit, children, this, QStringLiteral("اطلاعات کالا - ") + product_.NAME,
                                 {.id = productId_, .onRefresh = reload, .right_fun = menu, .table_name = Product::TABLE});
}

QWidget* ActivityViewProduct_advanced::loadInventory()
{
    // Two conditions apply: the general setting must not be 0, and the right must not be denied
    // for this particular product.
    if (Access::getValue(QStringLiteral("view_inventory")) == 0 || Access::isDeny(QStringLiteral("view_inventory"), productId_))
        return nullptr;
    return ProductViewParts::stock({.total = stock_,
                                    .stores = Inventory::getProductInventoryDetails(productId_, 0),
                                    .suffix = unit_,
                                    .statementTable = Product::TABLE,
                                    .statementId = productId_});
}

QWidget* ActivityViewProduct_advanced::loadSummary()
{
    // Administrators only, and the report right is asked with id 0 rather than with the product's
    // id.
    if (!Access::isAdmin() || Access::isDeny(QStringLiteral("view_report_part"), 0))
        return nullptr;
    return ProductViewParts::statistics(productId_, Product::TABLE, {.profit = profit_});
}

QWidget* ActivityViewProduct_advanced::skuSection()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("skus"));
    section->setAutoFillBackground(true);
    MyColors::setBackground(section, MyColors::bg_light());
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 4, 0, 8);
    const NaviPages& pages = MyNavi::knownPages();
    if (arrayAll_.isEmpty()) {
        column->addWidget(Common::emptyUi());
    } else {
        const NaviPages::RecordView view = pages.recordViews.value(SKU::TABLE);
        const NaviPages::RecordMenu skuMenu = pages.recordMenus.value(QStringLiteral("sku"));
        // mid() stops at the end of the list, so a product with two SKUs gives two rows and one
        // with twelve gives four.
        for (const SKU_i& sku : arrayAll_.mid(0, kShownSkus)) {
            // The id is copied into the handlers because sku refers to an element of a temporary
            // list that is gone by the time a row is tapped.
            const auto menu = guarded([this, skuMenu, id = sku.ID] {
                if (skuMenu)
                    skuMenu(id, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
            });
            column->addWidget(ActivitySKUList::skuRow(sku, unit_, guarded([view, id = sku.ID] {
                if (view)
                    Common::openActivity(view(id));
            }), menu));
        }
        if (const auto& list = pages.skuList) {
            // The label counts all SKUs, not the rows shown above: with twelve SKUs the percent
            // sign in the text is replaced by 12.
            const QString count = QString::number(arrayAll_.size());
            column->addWidget(ProductUi::centred(new MyBtn(guarded([this, list] { Common::openActivity(list(productId_)); }),
                                                           QStringLiteral("نمایش همه ٪ زیرشاخه").replace(u'٪', count),
                                                           {.key = QStringLiteral("allSkus"), .type = 6})));
        }
    }
    column->addSpacing(8);
    column->addWidget(ProductUi::centred(new MyBtn(guarded([this] {
        // The product is given and the SKU id is 0, since no SKU exists yet; ActivityViewSKU opens
        // the same form with its own SKU id for editing.
        if (const auto& form = MyNavi::knownPages().addOrEditSku)
            Common::openActivity(form(productId_, 0, false));
    }), QStringLiteral("افزودن زیرشاخه"), {.key = QStringLiteral("addSku"), .type = 1})));
    return new MyExpandLayout({section}, QStringLiteral("زیرشاخههای کالا"));
}
