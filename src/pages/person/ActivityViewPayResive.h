#pragma once

#include <functional>

#include "data/person/Pay_Recive.h"
#include "kit/Activity.h"

class PageBody;

// One payment or receipt: its parties, amount, fund, method, date, invoice and
// description, with its row menu. Read again at every drawing.
class ActivityViewPayResive : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewPayResive(qint64 id, QWidget* parent = nullptr);

    // The row menu of a payment or receipt wherever it is listed. `personId` is the party
    // texts and receipts go to (0: the user is asked); `refresh` runs after an edit,
    // `removed` after the removal.
    static void openBottomSheet(QWidget* context, std::function<void()> refresh, const Pay_Recive_i& record,
                                qint64 personId, std::function<void()> removed);

    void draw();

private:
    QWidget* view(const Pay_Recive_i& record);
    static void openEditor(const Pay_Recive_i& record, std::function<void()> refresh);
    static void askRemove(const Pay_Recive_i& record, std::function<void()> removed);
    void removeItem();

    qint64 id_;
    PageBody* body_;
};
