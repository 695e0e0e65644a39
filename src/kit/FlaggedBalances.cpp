/*
 * Runs two balance updates on a worker the first time a page asks, then lets the page read its
 * data; later calls read directly.
 */
#include "kit/FlaggedBalances.h"

#include <QWidget>

#include "core/Common.h"
#include "core/Continuation.h"
#include "data/DBWorker.h"
#include "data/invoice/BackBuySell.h"
#include "data/person/Person.h"

void FlaggedBalances::recompute(QWidget* page, bool& recomputed, std::function<void()> read)
{
    if (recomputed) {
        read();
        return;
    }
    Common::wait(page, QString(), {.canselable = false});
    Continuation::whileAlive(DBWorker::run(
        [] {
            BackBuySell::mustUpdate();
            Person::mustUpdate();
            return true;
        },
        false), page, [&recomputed, read = std::move(read)](bool) {
            // The flag is held by reference, so this may run only while the page that owns it
            // lives; whileAlive ties it to the page.
            Common::dismissWait();
            recomputed = true;
            read();
        });
}
