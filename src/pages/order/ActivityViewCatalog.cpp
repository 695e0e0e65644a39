#include "pages/order/ActivityViewCatalog.h"

#include <QVBoxLayout>

#include "core/Common.h"
#include "data/Access.h"
#include "data/order/CatalogSave.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "kit/list/MemoryListModel.h"
#include "pages/order/ActivityAddOrEditCatalog.h"
#include "pages/order/CatalogItemRow.h"
#include "pages/order/CatalogLink.h"
#include "pages/record/RecordMenu.h"

namespace {

const QString kEmpty = QStringLiteral("کالایی به کاتالوگ اضافه نشده است.");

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
                .onAdd = [this] { edit(); },
                .emptyTitle = kEmpty},
               parent)
    , catalogId_(catalogId)
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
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

void ActivityViewCatalog::edit()
{
    Common::openActivity(new ActivityAddOrEditCatalog(catalogId_), guarded([this] { refresh(); }));
}

void ActivityViewCatalog::getCatalogLink(QWidget* context, qint64 catalogId)
{
    CatalogLink::request(context, catalogId);
}

void ActivityViewCatalog::openBottomSheet(QWidget* context, const Catalog_i& catalog, std::function<void()> onChange,
                                          std::function<void()> onRemoved)
{
    const qint64 id = catalog.ID;
    const QColor white = MyColors::text_always_white();
    const bool online = catalog.IS_ONLINE == 1;
    QList<BottomSheetStruct> rows;
    rows.append({.title = QStringLiteral("لینک آنلاین کاتالوگ"), .icon = MyIcons::link(white), .onTap = [context, id] {
                     MyBottomSheet::close();
                     getCatalogLink(context, id);
                 }});
    rows.append({.title = online ? QStringLiteral("غیرفعال کردن لینک آنلاین") : QStringLiteral("فعال کردن لینک آنلاین"),
                 .icon = online ? MyIcons::pause(white) : MyIcons::play(white),
                 .onTap = [context, catalog, onChange, onRemoved] {
                     MyBottomSheet::close();
                     switchOnline(context, catalog, onChange, onRemoved);
                 }});
    RecordMenu::page(rows, QStringLiteral("نمایش"), MyIcons::edit(white), [id] { return new ActivityViewCatalog(id); }, onChange);
    RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [id] { return new ActivityAddOrEditCatalog(id); },
                     onChange);
    rows.append({.title = QStringLiteral("حذف"), .icon = MyIcons::remove(white), .onTap = [catalog, onRemoved] {
                     // Staff need the order-editing right too; the sheet stays when it is refused.
                     if (Access::isDeny(QStringLiteral("edit_order"), catalog.ID)) {
                         Access::noPermissionPopup();
                         return;
                     }
                     MyBottomSheet::close();
                     askRemove(catalog, onRemoved);
                 }});
    MyBottomSheet::show(rows);
}

void ActivityViewCatalog::switchOnline(QWidget* context, const Catalog_i& catalog, std::function<void()> onChange,
                                       std::function<void()> onRemoved)
{
    const SaveResult saved = CatalogSave::setIsOnline(catalog.ID, catalog.IS_ONLINE == 1 ? 0 : 1);
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    if (onChange)
        onChange();
    openBottomSheet(context, Catalog::getInstance(catalog.ID), onChange, onRemoved);
}

void ActivityViewCatalog::askRemove(const Catalog_i& catalog, std::function<void()> onRemoved)
{
    const qint64 id = catalog.ID;
    MyPopup::dialogAlert(QStringLiteral("حذف کاتالوگ") + u' ' + catalog.TITLE,
                         {.desc = QStringLiteral("آیا برای حذف کاتالوگ مطمئن هستید؟"),
                          .title_icon = MyIcons::remove(MyColors::text_always_white()),
                          .yes_work = [id, onRemoved] { RecordMenu::remove([id] { return CatalogSave::remove(id); }, onRemoved); }});
}
