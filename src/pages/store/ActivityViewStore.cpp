/*
 * Shows one store with its contact data and a way to its stock statement, and follows changes to
 * the store table. load reads the row into store_, and frame builds the page from that copy, so
 * load has to run first. Access is checked for this very store.
 */
#include "pages/store/ActivityViewStore.h"

#include "data/Access.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/table/MyTableRow.h"
#include "pages/record/RecordView.h"

ActivityViewStore::ActivityViewStore(qint64 storeId, QWidget* parent)
    : Activity(parent)
    , storeId_(storeId)
{
    watch({Store::TABLE});
    // Comes after storeId_ is set, since denied and load both use it.
    refresh();
}

bool ActivityViewStore::denied() const
{
    // Passing the id lets the check tell the user's own stores from others under a limited
    // view_store level.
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
    // A null result means there is no statement to offer; the section then holds the table alone.
    if (QWidget* statement = RecordView::statementButton(
            QStringLiteral("برای مشاهده لیست ورودی خروجی کالا روی این قسمت کلیک کنید."), Store::TABLE, storeId_))
        section << statement;
    return RecordView::frame(this, {.title = QStringLiteral("اطلاعات انبار"),
                                    .table = Store::TABLE,
                                    .id = storeId_,
                                    .sections = {new MyExpandLayout(section, QStringLiteral("اطلاعات انبار"))},
                                    .editor = MyNavi::knownPages().addOrEditStore,
                                    .menu = guarded([this] {
                                        // Looked up when the menu is opened, so a menu registered
                                        // after this page was built is still found.
                                        if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("store")))
                                            menu(storeId_, {.context = this});
                                    })});
}
