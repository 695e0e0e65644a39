#pragma once

#include <QPointer>
#include <QString>

#include "data/person/PayReciveSave.h"
#include "kit/NaviPages.h"
#include "pages/record/RecordEditor.h"

class MyBtn;
class MyDateView;
class MyEditText;

// The entry page of one payment or receipt: money from a payer to a receiver, either of
// them the business (-1). A document of the business is mirrored on its fund by
// Pay_Recive::update; a new one is confirmed once the saver has brought both parties'
// balances up to date. In
// draft mode the document is an unsaved payment line of an invoice being entered: only
// its line is written.
class ActivityAddOrEditPayRecive : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditPayRecive(const PayRecivePageArgs& args, QWidget* parent = nullptr);

    qint64 payer() const { return payer_; }
    qint64 receiver() const { return receiver_; }
    qint64 fund() const { return fund_; }
    bool isPayment() const { return payment_; }
    bool isSaving() const { return saving_; }
    // Whether the settle button offers the person's whole balance as the amount.
    bool calculateCheckOutBtn() const;
    MyBtn* settleButton() const { return settle_; }
    void save() override;

protected:
    bool denied() const override;
    QWidget* frame() override;

private:
    QWidget* amountRow();
    // The selection pages of a party (a new document without an invoice only) and of the fund.
    void pickParty(bool payer);
    void pickFund();
    // The document as typed, and how it is saved.
    Pay_Recive_i record() const;
    PayReciveSaveOptions saveOptions() const;
    void insert();
    void showSettle();
    void settle();

    qint64 buySell_;
    bool draft_;
    bool payment_ = false;
    qint64 payer_;
    qint64 receiver_;
    qint64 fund_ = 0;
    QString payerText_;
    QString receiverText_;
    bool saving_ = false;
    MyBtn* settle_;
    QPointer<QWidget> settleSlot_;  // the drawing's place of the button, shown only while it settles something
    MyEditText* price_;
    MyEditText* method_;
    MyEditText* info_;
    MyEditText* fundField_;
    MyDateView* date_;
};
