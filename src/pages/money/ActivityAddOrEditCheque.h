#pragma once

#include <functional>

#include "data/money/ChequeSave.h"
#include "kit/NaviPages.h"
#include "pages/record/RecordEditor.h"

class MyDateView;
class MyEditText;

// The entry page of one cheque: a payer and a receiver, one of them as a rule the business
// (-1). The bank account is asked for while the business pays, the endorsement while it
// receives. In draft mode the cheque is an unsaved cheque line of an invoice being
// entered: only its line is written. A saved cheque keeps its parties: they decide whose
// balance and statement it is on.
class ActivityAddOrEditCheque : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditCheque(const ChequePageArgs& args, QWidget* parent = nullptr);

    qint64 payer() const { return payer_; }
    qint64 receiver() const { return receiver_; }
    qint64 account() const { return account_; }
    qint64 endorsee() const { return endorsee_; }
    // Whether a tap on that party's field opens the person picker.
    bool partyOpens(bool payer) const;
    void save() override;

protected:
    bool denied() const override;
    QWidget* frame() override;

private:
    // The selection page of one record of `kind`; take gets the choice, if any.
    void pickOne(const QString& kind, std::function<void(qint64 id)> take, const QList<qint64>& hide = {});
    void pickParty(bool payer);
    void pickAccount();
    void pickEndorsee();
    void dropEndorsee();
    void refuse(const QString& text);
    // The cheque as typed, and how it is saved.
    Cheque_i record() const;
    ChequeSaveOptions saveOptions() const;
    qint64 buySell_;
    bool draft_;
    qint64 payer_;
    qint64 receiver_;
    qint64 account_ = 0;
    qint64 endorsee_ = 0;
    // Cleared for good once the user agreed to save a cheque nobody pays.
    bool askPayer_ = true;
    MyEditText* amount_;
    MyEditText* accountField_;
    MyEditText* bank_;
    MyEditText* number_;
    MyEditText* info_;
    MyEditText* endorseeField_;
    MyDateView* due_;
    MyDateView* date_;
    MyDateView* transferDate_;
};
