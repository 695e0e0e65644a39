#pragma once

#include <functional>

#include "data/person/Pay_Recive.h"
#include "kit/Activity.h"

// One payment or receipt: its parties, amount, fund, method, date, invoice and
// description, with its row menu. Read again whenever payments change.
class ActivityViewPayResive : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewPayResive(qint64 id, QWidget* parent = nullptr);

    // The row menu of a payment or receipt wherever it is listed. `personId` is the party
    // texts and receipts go to (0: the user is asked); `removed` runs after the removal.
    static void openBottomSheet(QWidget* context, const Pay_Recive_i& record, qint64 personId,
                                std::function<void()> removed);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    static void openEditor(const Pay_Recive_i& record);
    static void askRemove(const Pay_Recive_i& record, std::function<void()> removed);
    void removeItem();

    qint64 id_;
    Pay_Recive_i record_;
};
