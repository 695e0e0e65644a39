#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Tells lists and pages that rows of a table changed, so they reload by signal instead of
// callbacks threaded through the page stack. A write of the generic row operations counts
// once its data is committed: after the outermost DBTransaction commits (one signal per
// table it wrote, however many rows), or at once for a write outside a transaction. The
// signal always arrives on the UI thread; a worker's commit reaches it queued.
class DataEvents : public QObject {
    Q_OBJECT
public:
    static DataEvents& instance();
    // Called by the database code once the writes to `tables` are committed.
    static void committed(const QSet<QString>& tables);
    // Goes up with every commit that tableChanged tells of, at once on whichever thread
    // committed: what was read at one version is out of date at a later one.
    static quint64 version();

Q_SIGNALS:
    void tableChanged(const QString& table);

private:
    DataEvents() = default;
};
