#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "data/SaveResult.h"
#include "kit/BottomSheetStruct.h"

// What the row menus of the records share.
class RecordMenu {
public:
    // Closes the sheet and opens the page `make` gives.
    static void page(QList<BottomSheetStruct>& rows, const QString& title, const QIcon& icon, std::function<QWidget*()> make);

    struct Removal {
        QString name;                      // of the record, in the question's title
        std::function<bool()> denied;      // refused: the no-permission message, the sheet stays
        std::function<SaveResult()> remove;
        std::function<void()> onRemoved;   // once the removal landed
        QString caption = QStringLiteral("حذف");  // of the menu entry
    };
    // The entry (as a rule "حذف"): the question, and on "بله" the removal.
    static void removal(QList<BottomSheetStruct>& rows, const Removal& removal);
    // Runs the removal: why it failed in a message, else onRemoved.
    static void remove(const std::function<SaveResult()>& remove, const std::function<void()>& onRemoved);

    struct SmsQuestion {
        QString title;               // of the question
        qint64 personId = 0;         // who gets the message
        QString text;                // what it tells
        std::optional<double> amount{};  // the document's amount it names, if any
        std::function<void()> send;  // on "ارسال"
    };
    // Closes the sheet and asks before a text message of the maker's service goes out,
    // naming its recipient (name and mobile) and what it tells.
    static void askSms(const SmsQuestion& question);
};
