#include "pages/year/YearClosing.h"

#include <QCoreApplication>
#include <QFuture>

#include "core/Common.h"
#include "core/S.h"
#include "data/DBWorker.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/YearRollover.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"
#include "data/sync/Sync.h"
#include "kit/MyPopup.h"

namespace {

using Done = std::function<void(bool)>;

const QString kNoDatabase = QStringLiteral("پایگاه داده باز نشد.");

// Every path ends here: the lock and the overlay go before the message shows.
void finish(const Done& done, bool ok, const QString& error = {})
{
    Sync::SyncProgressExist = false;
    Common::dismissWait();
    // The opening rows asked for a run while the lock held it back.
    if (ok)
        Sync::start();
    if (done)
        done(ok);
    if (ok)
        MyPopup::message(QStringLiteral("شروع دوره مالی جدید"),
                         {.desc = QStringLiteral("عملیات با موفقیت به پایان رسید.")});
    else
        MyPopup::message(S::error(), {.desc = error});
}

template <typename T, typename Next>
void await(QFuture<T> future, const Done& done, Next next)
{
    future.then(qApp, next).onFailed(qApp, [done](const std::exception& error) {
        finish(done, false, QString::fromUtf8(error.what()));
    });
}

void recompute(const Done& done)
{
    await(DBWorker::run(
              [] {
                  Buy_Sell::updateAll();
                  Person::updateAll();
                  Inventory::updateAllInventory();
                  FundAcc::updateAll();
                  return true;
              },
              false),
          done, [done](bool ok) { finish(done, ok, kNoDatabase); });
}

void openNextYear(const QString& name, const QString& info, const Done& done)
{
    await(DBWorker::run(
              [name, info] { return YearRollover::open(name, info); }, YearOpened{.error = kNoDatabase}),
          done, [done](const YearOpened& opened) {
              if (!opened.year) {
                  finish(done, false, opened.error);
                  return;
              }
              G::year_dispose();
              G::setYear(int(*opened.year));
              recompute(done);
          });
}

} // namespace

void YearClosing::start(const QString& name, const QString& info, std::function<void(bool)> done)
{
    if (Sync::SyncProgressExist.exchange(true)) {
        MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
        if (done)
            done(false);
        return;
    }
    Common::wait(nullptr, QStringLiteral("درحال پردازش..."), {.canselable = false});
    // The opening rows are read from the stored totals, so those come up to date first.
    await(Tables::updateAll(), done, [name, info, done](bool ok) {
        if (!ok) {
            finish(done, false, kNoDatabase);
            return;
        }
        openNextYear(name, info, done);
    });
}
