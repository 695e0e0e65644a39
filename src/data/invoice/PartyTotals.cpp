/*
 * Chains one Person::update_by_thread call per person, each started through the application object
 * once the previous one finishes, whatever bool that gave.
 */
#include "data/invoice/PartyTotals.h"

#include <QCoreApplication>

#include "data/person/Person.h"

QFuture<void> PartyTotals::upToDate(const QList<qint64>& persons, bool deep)
{
    // With no persons, this finished future is the result.
    QFuture<bool> done = QtFuture::makeReadyFuture(true);
    for (const qint64 person : persons) {
        done = done.then(QCoreApplication::instance(), [person, deep](bool) {
                       return Person::update_by_thread(person, {.deep_update = deep});
                   })
                   .unwrap();
    }
    return QFuture<void>(done);
}
