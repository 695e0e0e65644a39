#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;
struct SelectStruct;

// Texts a loader of many rows leaves to be made when a row is first shown or searched,
// from what it read: formatting every row of a long kind would cost more than its read.
class SelectTexts {
public:
    virtual ~SelectTexts() = default;
    // Fills the row's name, details and details2 from its place in the read (`source`).
    virtual void describe(SelectStruct& row) const = 0;
};

// One row of the selection page.
struct SelectStruct {
    qint64 id = 0;            // handed to the callback (a cheque group's number 1 to 5)
    QString name{};           // the bold title
    QString details{};        // under the title, small; not shown when empty
    QString details2{};       // under it, medium; not shown when empty
    // The page the row's edit button opens; none: the row has no button.
    std::function<QWidget*()> editPage{};
    qint64 send_status = 0;   // sales: 0 not sent, 3 preparing, 7 sent
    double balance = 0;       // persons: what the sort "4" orders by
    // Texts still to make (see SelectTexts) and the row's place in their read; none: made.
    std::shared_ptr<const SelectTexts> texts{};
    qsizetype source = -1;

    // Makes the texts still to make; a row keeps them once made.
    void describe()
    {
        if (const std::shared_ptr<const SelectTexts> made = std::exchange(texts, nullptr))
            made->describe(*this);
    }
};

// What a loader of the selection page reads by.
struct SelectLoadContext {
    QString userName{};       // a staff member at right 1 lists only the rows inserted by this user
    QSet<qint64> hideIds{};   // never listed, for the kinds that honour them
    qint64 productId = 0;     // kind "sku": the product whose SKUs are listed
    // Sales: the days yyyyMMdd a sale's date must lie in, both included; none: every day.
    std::optional<std::pair<qint64, qint64>> days{};
};

// A loader's rows in load order; none when the staff rights refuse the kind.
using SelectRows = std::optional<QList<SelectStruct>>;
