#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/KeyValue.h"

// One upload batch: the unsent rows of the synchronised tables in upload order, each with
// its record image, read until the batch weighs 200 (a row 1, an image 20), and the
// server's answers to it. Rows sent in their present form earlier in the run are not
// collected again, so a row the server keeps refusing waits for the next run.
class SyncBatch {
public:
    static constexpr int rowLimit = 200;     // rows read per table
    static constexpr int maxWeight = 200;
    static constexpr int imageWeight = 20;

    // Forgets what earlier runs sent. False when the database could not be reached.
    static bool beginRun();
    // Rows over all synchronised tables that are not in step with the server.
    static int unsentCount();

    // Reads the next batch. False when a statement failed or an image file exists but
    // cannot be read.
    bool collect();
    bool isEmpty() const { return rows_.isEmpty(); }
    const QList<KeyValues>& rows() const { return rows_; }

    // Applies the server's answers in one transaction: 1 puts a sent row in step while it
    // still has the change time that was sent, 0 asks for it whole, anything else leaves it.
    // The number of rows put in step; -1 when the transaction failed.
    int applyReply(const QJsonArray& reply) const;

private:
    bool collectTable(const QString& table, int& images);
    bool append(const QString& table, const QStringList& columns, const QVariantList& values, int& images);

    QList<KeyValues> rows_;
    // (table, record identifier) of each row sent -> its change time as stored.
    QHash<QString, QString> sentTimes_;
};
