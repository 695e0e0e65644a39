#pragma once

#include <QString>

// What a saver answers its page: the record identifier written, or the message that says
// why nothing was (a Persian title and text for the system's own dialog).
struct SaveResult {
    qint64 id = 0;
    QString title;
    QString text;

    bool ok() const { return title.isEmpty(); }

    static SaveResult saved(qint64 id);
    // The user lacks the right: "توجه" with the text of the no-permission message.
    static SaveResult refused();
    // A write failed and the transaction was rolled back: nothing is stored.
    static SaveResult failed();
    // The record itself is refused, with the reason shown to the user.
    static SaveResult invalid(const QString& text);
};
