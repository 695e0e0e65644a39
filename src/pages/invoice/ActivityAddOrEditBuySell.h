#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "data/draft/InvoiceDrafts.h"
#include "data/draft/OpenInvoiceEditors.h"
#include "data/invoice/InvoiceSave.h"
#include "data/invoice/ListStruct.h"
#include "kit/Activity.h"
#include "kit/NaviPages.h"

class InvoiceDocument;
class ListMaker;
class MyBtn;
class MyCheckBox;
class MyDateView;
class MyEditText;
class MyEditTextOnPopup;
class MyImageView;
class MyText;
class QVBoxLayout;
class SpeedPanel;

struct BuySellSaveOptions {
    bool saveAndNew = false;      // opens a new page of the same kind once saved
    bool tasviyeAndSave = false;  // books what remains to be paid first
};

// The page on which a purchase or a sale is entered or edited: the parties, date, number
// and tax, the lines, the payments and cheques entered with it (unsaved lines of the
// invoice until it is saved), a discount on the whole invoice, notes and an image. The
// lines, payments, cheques and totals are its InvoiceDocument, whose signals its payment
// rows, cheque chips and summary follow. One side is always the business (-1); a page
// opened with neither side -1 closes at once. While it is open the invoice's unsaved lines
// are spared by every other erasure.
class ActivityAddOrEditBuySell : public Activity {
    Q_OBJECT
public:
    explicit ActivityAddOrEditBuySell(const BuySellPageArgs& args, QWidget* parent = nullptr);
    ~ActivityAddOrEditBuySell() override;

    qint64 buyerId() const { return buyer_id_; }
    qint64 sellerId() const { return seller_id_; }
    qint64 buySellId() const { return buy_sell_id_; }
    bool isEdit() const { return isEdit_; }
    bool isSaving() const { return isSaving_; }
    bool isBuy() const { return isBuy_; }
    bool invoiceHaveTax() const { return invoiceHaveTax_ == 1; }
    bool offIsPercent() const { return offIsPercent_ == 1; }
    bool showsSpeedPanel() const { return showSpeedPanel_; }
    bool denied() const override;
    QString buyerTitle() const { return buyerTitle_; }
    QString sellerTitle() const { return sellerTitle_; }
    QString invoiceNumber() const;
    QString title() const;

    // ---- totals, payments and cheques ----
    // The invoice being edited; null on a page that closed at its opening.
    InvoiceDocument* document() const { return document_; }
    double totalSum() const;
    double paySum() const;
    double chequeSum() const;
    QString bottomString() const { return bottomString_; }
    qint64 lastPayDraftId() const;
    const QList<DraftPayment>& payments() const;
    const QList<DraftCheque>& cheques() const;

    // Reads the discount field, the lines, the payments and the cheques again; what changed shows.
    void calculateSum();
    void updateBottomString();
    // A new payment line of that amount; its key.
    qint64 addPayAsDraft(double amount);
    // Whether something remains to be paid, so the settle button shows.
    bool calculateCheckOutBtn() const;
    // Books the remaining amount as a payment: into the last payment line while it is empty.
    void tasviye();
    // True when a party is chosen; else asks for one and gives false.
    bool isPersonSelected();
    void askForClose();
    void save(const BuySellSaveOptions& options = {});

    // ---- controls the page keeps through its drawings ----
    MyDateView* dateField() const { return edtDate_; }
    MyEditTextOnPopup* invoiceNumberField() const { return invoiceNumber_; }
    MyEditText* offField() const { return edtOff_; }
    MyEditText* invoiceInfoField() const { return edtInvoiceInfo_; }
    MyEditText* infoField() const { return edtInfo_; }
    MyEditText* trackingCodeField() const { return edtTrakingCode_; }
    MyImageView* image() const { return img_; }
    // Shown by the last drawing.
    QList<MyEditText*> payAmountFields() const;
    MyText* summaryText() const;
    MyBtn* settleButton() const;
    SpeedPanel* speedPanel() const;
    ListMaker* listMaker() const { return listMaker_; }

protected:
    // The payments' and cheques' unsaved lines and the totals, into the document.
    void load() override;
    QWidget* frame() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // ---- opening ----
    void openEdit();
    void openPreInvoice(qint64 preInvoiceId);
    void openOrder(qint64 orderId);
    void openNew();
    void makeControls(const QString& date, const QString& off, const QString& invoiceInfo, const QString& info,
                      const QString& trackingCode);
    void loadLines(const ListRows& rows);
    // The document over the editor's lines and the invoice's unsaved lines, its views connected.
    void makeDocument();
    double typedDiscount() const;
    void closeAtOnce();
    InvoiceParties parties() const { return {buy_sell_id_, buyer_id_, seller_id_}; }

    // ---- drawing ----
    struct Shape {
        bool partiesInHeader = false;  // W >= 600
        bool buttonsInBar = false;     // W > 700
        bool panel = false;            // the quick panel shows
        int gridColumns = 0;
        bool fundPictures = false;     // W > 450
        bool operator==(const Shape&) const = default;
    };
    Shape shapeFor(int width) const;
    QWidget* header();
    QWidget* partyFields();
    QWidget* partyField(bool buyer);
    QWidget* dateBox();
    QWidget* paymentsBox();
    QWidget* otherBox();
    QWidget* saveButtons();
    QWidget* bottomBar();
    void makeOffField();
    void drawPayRows();
    void drawCheques();
    QWidget* getPayRow(const DraftPayment& payment);
    void fitWidths();

    // ---- saving ----
    // The checks before any write, in their order; false after its message or question.
    bool passesChecks(const BuySellSaveOptions& options);
    bool checkInventorys(const BuySellSaveOptions& options);
    InvoiceFields fields() const;
    // A new invoice, or the saved one the page was opened on rewritten.
    void store(const BuySellSaveOptions& options);
    // Nothing was stored (a failed write or a refused right): the page stays as it was.
    void failed(const SaveResult& why);
    // Once the balances the save started are done, the page closes and the confirmation shows.
    void afterStored(const BuySellSaveOptions& options, QFuture<void> balances);

    // ---- actions ----
    // Closes the page while it lives.
    std::function<void()> closer();
    // The selection page of `kind`; onPicked gets the chosen identifier while the page lives.
    void pick(const QString& kind, std::function<void(qint64 id)> onPicked);
    void pickParty(bool buyer);
    void setParty(bool buyer, qint64 id);
    void setTax(bool on);
    void flipOffMode();
    void addPayRow();
    void attachCheque();
    void openCheque(qint64 chequeDraftId);
    void removeCheque(qint64 chequeDraftId);
    void openPayment(qint64 payDraftId);
    void tapSpeedProduct(qint64 productId);
    void editSpeedPanel();
    void closeSpeedPanel();
    void openSettings();

    // Page parameters, as the page changes them.
    qint64 buyer_id_;
    qint64 seller_id_;
    qint64 buy_sell_id_;
    std::unique_ptr<OpenInvoiceEditors::Registration> registration_;

    bool isEdit_ = false;
    bool isBuy_ = false;
    bool closing_ = false;
    int invoiceHaveTax_ = 0;
    int offIsPercent_ = 0;
    bool showSpeedPanel_ = false;
    QString buyerTitle_;
    QString sellerTitle_;
    bool checkInventory_ = true;
    bool checkRemaining_ = true;
    bool isSaving_ = false;

    InvoiceDocument* document_ = nullptr;
    QString bottomString_;

    // Kept through the drawings.
    MyImageView* img_ = nullptr;
    ListMaker* listMaker_ = nullptr;
    MyDateView* edtDate_ = nullptr;
    MyEditTextOnPopup* invoiceNumber_ = nullptr;
    MyCheckBox* taxBox_ = nullptr;
    MyEditText* edtOff_ = nullptr;
    MyEditText* edtInvoiceInfo_ = nullptr;
    MyEditText* edtInfo_ = nullptr;
    MyEditText* edtTrakingCode_ = nullptr;

    // Made by each drawing; gone with it, as on the no-permission view.
    Shape shape_;
    QPointer<QVBoxLayout> payRows_;
    QPointer<QWidget> chequeChips_;
    QPointer<MyEditText> lastPayFocus_;
    QList<QPointer<MyEditText>> payFields_;
    QPointer<MyText> summary_;
    QPointer<MyBtn> settle_;
    QPointer<SpeedPanel> panel_;
};
