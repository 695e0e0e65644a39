#include "pages/store/ActivityViewStore.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/table/MyTableRow.h"
#include "pages/store/ActivityAddOrEditStore.h"
#include "pages/record/RecordMenu.h"
#include "pages/record/RecordView.h"

ActivityViewStore::ActivityViewStore(qint64 storeId, QWidget* parent)
    : Activity(parent)
    , storeId_(storeId)
{
    refresh();
}

bool ActivityViewStore::denied() const
{
    return Access::isDeny(QStringLiteral("view_store"), storeId_);
}

void ActivityViewStore::load()
{
    store_ = Store::getInstance(storeId_);
}

QWidget* ActivityViewStore::frame()
{
    QList<QWidget*> section{MyTableRow::myTable({{.title = QStringLiteral("عنوان انبار"), .value = store_.NAME},
                                                 {.title = QStringLiteral("تلفن"), .value = store_.PHONE},
                                                 {.title = QStringLiteral("آدرس"), .value = store_.ADDRESS},
                                                 {.title = QStringLiteral("اطلاعات بیشتر"), .value = store_.INFO}})};
    if (QWidget* statement = RecordView::statementButton(
            QStringLiteral("برای مشاهده لیست ورودی خروجی کالا روی این قسمت کلیک کنید."), Store::TABLE, storeId_))
        section << statement;
    const auto redraw = guarded([this] { refresh(); });
    return RecordView::frame(this, {.title = QStringLiteral("اطلاعات انبار"),
                                    .table = Store::TABLE,
                                    .id = storeId_,
                                    .sections = {new MyExpandLayout(section, QStringLiteral("اطلاعات انبار"))},
                                    .editor = [](qint64 id) { return new ActivityAddOrEditStore(id); },
                                    .onChange = redraw,
                                    .menu = guarded([this, redraw] { openBottomSheet(redraw, store_); })});
}

void ActivityViewStore::openBottomSheet(std::function<void()> onChange, const Store_i& store)
{
    const qint64 id = store.ID;
    const QColor white = MyColors::text_always_white();
    QList<BottomSheetStruct> rows;
    rows.append({.title = QStringLiteral("انبار پیش فرض"), .icon = MyIcons::store(white, 24), .onTap = [onChange, id] {
                     MyBottomSheet::close();
                     Store::setDefStore(id);
                     MyPopup::message(S::attention(), {.desc = QStringLiteral("انبار پیش فرض تنظیم شد.")});
                     if (onChange)
                         onChange();
                 }});
    if (const auto& statement = MyNavi::knownPages().statement) {
        // A dialog stands above every page, so the menu steps aside for the statement and
        // shows again once the statement closes.
        rows.append({.title = QStringLiteral("لیست ورودی و خروجی کالا"), .icon = MyIcons::list(white, 24),
                     .onTap = [statement, onChange, store] {
                         MyBottomSheet::close();
                         Common::openActivity(statement(Store::TABLE, store.ID), [onChange, store] {
                             openBottomSheet(onChange, store);
                             if (onChange)
                                 onChange();
                         });
                     }});
    }
    RecordMenu::page(rows, QStringLiteral("ویرایش"), MyIcons::edit(white), [id] { return new ActivityAddOrEditStore(id); }, onChange);
    MyBottomSheet::show(rows);
}
