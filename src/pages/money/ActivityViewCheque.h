#pragma once

#include <functional>

#include "data/money/Cheque.h"
#include "kit/Activity.h"

// One cheque: its state, its parties, amount, dates and endorsement, with its row menu.
// The state switch moves a cheque between waiting and not passed at once; passing it asks
// first, as a passed cheque is final, and moves its money: into a fund the user picks for
// a received cheque, out of the business's bank account for a paid one. Its row menu is
// ChequeMenu.
class ActivityViewCheque : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewCheque(qint64 id, QWidget* parent = nullptr);

    // The text after the due date: the days left while it is ahead; empty otherwise.
    static QString daysRemark(const QString& dueDate);

    // The state the switch shows: read once when the page opens, then the user's choices.
    qint64 state() const { return state_; }
    // The pass confirmations of a received and of a paid cheque.
    void popupSetDepositmToDb(std::function<void()> afterPass);
    void popupSetWithdrawalToDb(std::function<void()> afterPass);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* header();
    void pick(int state);
    void askPass(std::function<void()> onYes);
    void pickAndPass(const std::function<void()>& afterPass);
    void passInto(qint64 fund, const std::function<void()>& afterPass);
    void edit();
    void removeItem();

    qint64 id_;
    qint64 state_;
    Cheque_i record_;
};
