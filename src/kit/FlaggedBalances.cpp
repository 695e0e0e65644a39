#include "kit/FlaggedBalances.h"

#include <QWidget>

#include "core/Common.h"
#include "data/DBWorker.h"
#include "data/invoice/BackBuySell.h"
#include "data/person/Person.h"

void FlaggedBalances::recompute(QWidget* page, std::function<void()> done)
{
    Common::wait(page, QString(), {.canselable = false});
    DBWorker::run(
        [] {
            BackBuySell::mustUpdate();
            Person::mustUpdate();
            return true;
        },
        false)
        .then(page, [done = std::move(done)](bool) {
            Common::dismissWait();
            done();
        });
}
