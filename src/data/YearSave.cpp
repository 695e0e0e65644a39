#include "data/YearSave.h"

#include <QCoreApplication>

#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBWorker.h"
#include "data/DataEvents.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"

namespace {

const QString kNoDatabase = QStringLiteral("پایگاه داده باز نشد.");

// The new year's totals, from its opening rows.
QFuture<YearOpened> recomputed(const YearOpened& opened)
{
    return DBWorker::run(
               [] {
                   Buy_Sell::updateAll();
                   Person::updateAll();
                   Inventory::updateAllInventory();
                   FundAcc::updateAll();
                   return true;
               },
               false)
        .then([opened](bool ok) { return ok ? opened : YearOpened{.year = opened.year, .error = kNoDatabase}; });
}

} // namespace

SaveResult YearSave::update(const Year_i& year)
{
    if (!Access::isAdmin())
        return SaveResult::refused();
    if (year.NAME.trimmed().isEmpty())
        return SaveResult::invalid(QStringLiteral("عنوان دوره مالی نمیتواند خالی باشد."));
    if (!DB::update(Year::TABLE, Year::columns().values(year, {Year::NAME, Tables::INFO}), {{Year::ID, year.ID}}, true))
        return SaveResult::failed();
    return SaveResult::saved(year.ID);
}

SaveResult YearSave::select(qint64 year)
{
    if (!Access::isAdmin())
        return SaveResult::refused();
    G::setYear(int(year));
    // The selection is a preference, which no commit tells: the pages that show the years hear it so.
    DataEvents::committed(QStringList{Year::TABLE});
    // The page shows the years at once; the totals of the chosen year come in on a worker.
    Tables::updateAll();
    return SaveResult::saved(year);
}

QFuture<YearOpened> YearSave::close(const QString& name, const QString& info)
{
    if (!Access::isAdmin())
        return QtFuture::makeReadyFuture(YearOpened{.error = SaveResult::refused().text});
    QObject* const app = QCoreApplication::instance();
    // The opening rows are read from the stored totals, so those come up to date first.
    return Tables::updateAll()
        .then(app,
              [name, info](bool ok) {
                  if (!ok)
                      return QtFuture::makeReadyFuture(YearOpened{.error = kNoDatabase});
                  return DBWorker::run([name, info] { return YearRollover::open(name, info); },
                                       YearOpened{.error = kNoDatabase});
              })
        .unwrap()
        .then(app,
              [](const YearOpened& opened) {
                  if (!opened.year)
                      return QtFuture::makeReadyFuture(opened);
                  G::year_dispose();
                  G::setYear(int(*opened.year));
                  return recomputed(opened);
              })
        .unwrap();
}
