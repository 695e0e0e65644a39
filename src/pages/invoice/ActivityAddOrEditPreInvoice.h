#pragma once

#include "kit/Activity.h"

class ListMaker;
class MyDateView;
class MyEditText;

// A quotation for a person or for a walk-in customer known only by name, phone and
// address: its lines in the line-item editor, its date and whether it charges tax. Stored
// whole as one `pre_invoice` row whose `content` is the row-list text of the lines. A saved
// one can be printed and turned into a sale from here. It closes itself once saved, with no
// message.
class ActivityAddOrEditPreInvoice : public Activity {
    Q_OBJECT
public:
    // preInvoiceId 0: a new pre-invoice; personId 0: no person chosen yet.
    explicit ActivityAddOrEditPreInvoice(qint64 preInvoiceId = 0, qint64 personId = 0, QWidget* parent = nullptr);

    // Writes the pre-invoice after its checks; bound to the save button and Ctrl+S.
    void save();

    qint64 personId() const { return personId_; }
    bool isRahgozar() const { return isRahgozar_; }
    int invoiceHaveTax() const { return invoiceHaveTax_; }
    ListMaker* listMaker() const { return listMaker_; }
    MyEditText* rahgozarName() const { return edtRahgozarName_; }
    MyEditText* rahgozarPhone() const { return edtPhoneRahgozar_; }
    MyEditText* rahgozarAddress() const { return edtAddressRahgozar_; }
    MyDateView* dateField() const { return edtDate_; }

protected:
    void load() override;
    QWidget* frame() override;

private:
    // Reads the stored row into the page.
    void openSaved();
    QList<QWidget*> controls();
    QWidget* personField();
    QWidget* taxRow();
    QWidget* savedActions();
    void pickPerson();
    void setPerson(qint64 id);
    void setTax(int value);
    void print();
    void convertToSale();
    bool write();

    qint64 preInvoiceId_;
    qint64 personId_;
    const bool isEdit_;
    int invoiceHaveTax_ = 0;
    bool isRahgozar_ = false;
    QString personTitle_;
    QString info_;
    // The stored lines could not be read: they are kept unless lines are entered anew.
    bool unreadContent_ = false;
    // Set once a save has written the row: a second Ctrl+S queued behind it does nothing.
    bool saved_ = false;

    MyEditText* edtRahgozarName_;
    MyEditText* edtPhoneRahgozar_;
    MyEditText* edtAddressRahgozar_;
    MyDateView* edtDate_;
    ListMaker* listMaker_;
};
