/*
 * Builds the form that adds or edits a store. The constructor registers four text fields and fills
 * them from an existing row, frame lays them out, and save turns them back into a Store_i for
 * StoreSave.
 */
#include "pages/store/ActivityAddOrEditStore.h"

#include "data/Tables.h"
#include "data/product/StoreSave.h"
#include "kit/MyEditText.h"

ActivityAddOrEditStore::ActivityAddOrEditStore(qint64 storeId, QWidget* parent)
    : RecordEditor(Store::TABLE, Store::preImageName, storeId, parent)
{
    form().add(Store::NAME, QStringLiteral("عنوان انبار"), {});
    form().add(Store::PHONE, QStringLiteral("تلفن انبار"), {.autoFocus = false});
    form().add(Store::ADDRESS, QStringLiteral("آدرس انبار"), {.autoFocus = false});
    form().add(Tables::INFO, QStringLiteral("اطلاعات بیشتر"), {.autoFocus = false, .max_lenght = 1000});
    // A new store skips the read and keeps its fields as they were added.
    if (isEdit()) {
        const Store_i store = Store::getInstance(id());
        form().fill({{Store::NAME, store.NAME}, {Store::PHONE, store.PHONE}, {Store::ADDRESS, store.ADDRESS},
                     {Tables::INFO, store.INFO}});
    }
    // The fields must be in place by now, since frame refers to them by key.
    refresh();
}

QWidget* ActivityAddOrEditStore::frame()
{
    return editorFrame(isEdit() ? QStringLiteral("ویرایش انبار") : QStringLiteral("افزودن انبار"),
                       {Store::NAME, Store::PHONE, Store::ADDRESS, Tables::INFO});
}

void ActivityAddOrEditStore::save()
{
    // The name is the one required field; without it nothing is saved.
    if (refusesEmpty({{Store::NAME, QStringLiteral("عنوان انبار وارد نشده است.")}}))
        return;
    // The ID is 0 for a new store, so the same record serves adding and editing.
    const Store_i store{.ID = id(),
                        .NAME = form().text(Store::NAME),
                        .PHONE = form().text(Store::PHONE),
                        .ADDRESS = form().text(Store::ADDRESS),
                        .INFO = form().text(Tables::INFO)};
    finish(StoreSave::save(store));
}
