#pragma once

#include "kit/Activity.h"
#include "kit/NaviPages.h"
#include "kit/print/PrintActions.h"

struct InvoicePrintDocument;

class InvoicePrintModel;
class PrintPreview;
class QComboBox;

// The print page of an invoice (or its warehouse note), a return or a pre-invoice: the
// preview over a row of paper, margin, orientation, theme and colour choices and the
// display, settings, share, JPG, PDF and print buttons. Paper choices are the user's own
// on this device; display flags and colours are account settings. Opened to print at once,
// it shows only a wait screen, prints the loaded document and closes.
class ActivityInvoiceA4 : public Activity {
    Q_OBJECT
public:
    explicit ActivityInvoiceA4(const InvoicePrintArgs& args, QWidget* parent = nullptr);

    // The start of the suggested file names: the invoice's party (never the business), made
    // safe for a file name; "Invoice_" for a blank name, a return or a pre-invoice.
    static QString getPreName(const InvoicePrintArgs& args);
    // The suggested file name without its extension: the party, the document's kind and
    // its number ("Star__Co__فاکتور_فروش_4"); a PDF adds the time, a JPG page its number.
    static QString fileName(const InvoicePrintArgs& args, const InvoicePrintDocument& document);

    InvoicePrintModel* model() const { return model_; }

protected:
    QWidget* frame() override;

private:
    QWidget* optionRow();
    QWidget* buttonRow();
    QWidget* swatch(int which);
    void choosePaper();
    void chooseMargin();
    void chooseOrientation();
    void chooseTheme();
    void pickColour(int which);
    void morePopup();
    void openSettings();
    void printNow();
    void redraw();

    const InvoicePrintArgs args_;
    InvoicePrintModel* model_;
    PrintActions actions_;
    PrintPreview* preview_;
    QComboBox* paper_;
    QComboBox* margin_;
    QComboBox* orientation_;
    QComboBox* theme_;
};
