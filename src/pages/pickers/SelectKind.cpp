/*
 * Maps the key of a selection list to its description: title, icon, image prefix, table, loader
 * and, where a form is registered, the add-new entry. SelectKind::of() compares the key with each
 * known one and fills a single SelectKind; it stores the loader's address without calling it, so
 * no list is read here. The forms come from MyNavi::knownPages(), and addForm() wires those that
 * take just an identifier. Kinds without such a form keep the add fields at their defaults.
 */
#include "pages/pickers/SelectKind.h"

#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "data/order/Catalog.h"
#include "data/person/Person.h"
#include "data/person/PersonGroup.h"
#include "data/product/InvoiceCost.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/pickers/SelectLoaders.h"

namespace {

// The add-new of a kind whose form takes only the new record's identifier (0).
void addForm(SelectKind& kind, const QString& text, const std::function<QWidget*(qint64)>& form)
{
    // An unregistered form leaves text, icon and page unset together, so there is no add entry
    // that opens nothing.
    if (!form)
        return;
    kind.addText = text;
    kind.addIcon = MyIcons::add(Qt::black);
    // The form is captured by copy, so the page maker does not depend on the caller's reference.
    // The callback it receives is dropped, because these forms cannot report the identifier of the
    // saved record.
    kind.addPage = [form](std::function<void(qint64)>) { return form(0); };
}

} // namespace

SelectKind SelectKind::of(const QString& key, qint64 productId)
{
    const NaviPages& pages = MyNavi::knownPages();
    // The default icon lasts only in branches that set single fields, such as "fund_acc" and
    // "cheque_groups"; a branch that assigns a whole new value replaces it. An unknown key returns
    // just this icon, with no title, table or loader chosen.
    SelectKind kind{.icon = MyIcons::add(Qt::black)};
    if (key == u"person") {
        // Assigning the whole value also resets the add fields, so in this and the similar
        // branches the add-new part has to come after it.
        kind = {.title = QStringLiteral("لیست اشخاص"), .icon = MyIcons::person(Qt::black, 24),
                .imagePrefix = QStringLiteral("person_"), .table = Person::TABLE, .load = &SelectLoaders::loadPerson};
        if (const auto& form = pages.addOrEditPerson) {
            kind.addText = QStringLiteral("ثبت شخص جدید");
            kind.addIcon = MyIcons::personAdd(Qt::black);
            // Unlike the forms wired by addForm(), this one takes onSaved and can hand back the
            // new person's identifier.
            kind.addPage = [form](std::function<void(qint64)> onSaved) { return form(0, std::move(onSaved)); };
            // Set for this kind alone, the one whose form receives the callback.
            kind.addEndsChoice = true;
        }
    } else if (key == u"person_group") {
        kind = {.title = QStringLiteral("لیست گروه اشخاص"), .icon = MyIcons::people(Qt::black),
                .table = PersonGroup::TABLE, .load = &SelectLoaders::loadPersonGroup};
        addForm(kind, QStringLiteral("ثبت گروه جدید"), pages.addOrEditPersonGroup);
    } else if (key == u"fund_acc") {
        // Shares its table and image prefix with "acc" below; the two differ in their loader, and
        // only "acc" offers an add-new.
        kind.title = QStringLiteral("لیست صندوق و حساب");
        kind.imagePrefix = QStringLiteral("fund_acc_");
        kind.table = FundAcc::TABLE;
        kind.load = &SelectLoaders::loadFundAcc;
    } else if (key == u"cost_group") {
        kind.title = QStringLiteral("لیست گروه هزینه");
        kind.imagePrefix = QStringLiteral("cost_group_");
        kind.table = Cost_Group::TABLE;
        kind.load = &SelectLoaders::loadCostGroup;
        addForm(kind, QStringLiteral("ثبت گروه هزینه جدید"), pages.addOrEditCostGroup);
    } else if (key == u"acc") {
        kind = {.title = QStringLiteral("لیست حسابها"), .icon = MyIcons::bank(Qt::black, 24),
                .imagePrefix = QStringLiteral("fund_acc_"), .table = FundAcc::TABLE, .load = &SelectLoaders::loadAcc};
        addForm(kind, QStringLiteral("ثبت حساب بانکی جدید"), pages.addOrEditAcc);
    } else if (key == u"service") {
        kind = {.title = QStringLiteral("لیست خدمات"), .icon = MyIcons::tool_case(Qt::black),
                .imagePrefix = QStringLiteral("service_"), .table = Service::TABLE, .load = &SelectLoaders::loadService};
        // The service form gives no result, so adding a service only reloads the list.
        addForm(kind, QStringLiteral("ثبت خدمت جدید"), pages.addOrEditService);
    } else if (key == u"invoice_cost") {
        kind.title = QStringLiteral("لیست هزینه فاکتور");
        kind.imagePrefix = QStringLiteral("invoice_cost_");
        kind.table = InvoiceCost::TABLE;
        kind.load = &SelectLoaders::loadInvoiceCost;
        addForm(kind, QStringLiteral("ثبت هزینه جدید"), pages.addOrEditInvoiceCost);
    } else if (key == u"cheque_groups") {
        // Sets neither a table nor an image prefix, so both keep their defaults.
        kind.title = QStringLiteral("لیست گروه چک");
        kind.load = &SelectLoaders::loadChequeGroups;
    } else if (key == u"sku") {
        kind = {.title = QStringLiteral("لیست زیرشاخهها"), .icon = MyIcons::variant(Qt::black),
                .imagePrefix = QStringLiteral("sku_"), .table = SKU::TABLE, .load = &SelectLoaders::loadSKU};
        // The form is tested here because the lambda wrapped around it is never empty and would
        // pass the test in addForm(). The lambda ignores the 0 it is given and passes productId
        // first, then 0 as the identifier; no other kind uses productId.
        if (const auto& form = pages.addOrEditSku)
            addForm(kind, QStringLiteral("ثبت زیرشاخه جدید"), [form, productId](qint64) { return form(productId, 0, false); });
    } else if (key == u"store") {
        kind = {.title = QStringLiteral("لیست انبارها"), .icon = MyIcons::store(Qt::black, 24),
                .imagePrefix = QStringLiteral("store_"), .table = Store::TABLE, .load = &SelectLoaders::loadStores};
    } else if (key == u"lable_settings") {
        // The label templates name the Settings table as theirs, and their add-new opens the label
        // settings page with 0.
        kind = {.title = QStringLiteral("لیست قالب لیبل"), .icon = MyIcons::receipt(Qt::black),
                .table = Settings::TABLE, .load = &SelectLoaders::loadLableSettings};
        addForm(kind, QStringLiteral("ثبت قالب جدید"), pages.lableSetting);
    } else if (key == u"sells") {
        // This kind and "catalog" below, like "store" above, have no add-new, whatever pages are
        // registered.
        kind = {.title = QStringLiteral("لیست فروشها"), .icon = MyIcons::shopping_cart(Qt::black, 24),
                .table = Buy_Sell::TABLE, .load = &SelectLoaders::loadSells};
    } else if (key == u"catalog") {
        kind = {.title = QStringLiteral("لیست کاتالوگ"), .icon = MyIcons::list(Qt::black, 24),
                .imagePrefix = QStringLiteral("catalog_"), .table = Catalog::TABLE, .load = &SelectLoaders::loadCatalog};
    }
    return kind;
}
