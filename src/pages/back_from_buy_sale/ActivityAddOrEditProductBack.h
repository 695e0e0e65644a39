#pragma once

#include "data/invoice/BackBuySell.h"
#include "kit/Activity.h"

class ListMaker;
class MyDateView;
class MyEditText;
class MyImageView;

// Enters a new return or edits a saved one. The business is the buyer on a return to a
// supplier and the seller on a return from a customer; the other party is picked here
// (only for a new return: a saved return keeps its party). A new return writes its row,
// its lines, both balances and the stock in one go and shows the confirmation; an edit
// rewrites its lines, flags its parties and starts the deferred pass.
class ActivityAddOrEditProductBack : public Activity {
    Q_OBJECT
public:
    // Without the right to add or edit, the page closes again at once with the message.
    ActivityAddOrEditProductBack(qint64 buyerId, qint64 sellerId, qint64 backBuySellId, QWidget* parent = nullptr);

    ListMaker* editor() const { return editor_; }
    MyDateView* dateField() const { return date_; }
    MyEditText* invoiceInfoField() const { return invoiceInfo_; }
    MyEditText* infoField() const { return info_; }
    qint64 backBuySellId() const { return id_; }
    qint64 buyerId() const { return buyer_; }
    qint64 sellerId() const { return seller_; }
    bool isBackFromSell() const { return isBackFromSell_; }

    // The frame's save button and Ctrl+S.
    void save();
    // Σ fee × count over the lines not removed.
    double getAllPrice() const;
    // False (the message shown) when a line returns more than its invoice line holds.
    bool checkInventorys() const;
    // The party field's tap: the picker for the non-business party of a new return.
    void choosePerson(bool buyer);

protected:
    bool denied() const override;
    QWidget* frame() override;

private:
    void loadLines();
    QWidget* partyField(bool buyer);
    // What the form holds, as the saver takes it.
    BackBuySell_i record() const;
    void saved();

    const bool isEdit_;
    qint64 buyer_;
    qint64 seller_;
    qint64 id_;
    bool isBackFromSell_;
    bool saving_ = false;
    ListMaker* editor_;
    MyDateView* date_;
    MyEditText* invoiceInfo_;
    MyEditText* info_;
    MyImageView* img_;
};
