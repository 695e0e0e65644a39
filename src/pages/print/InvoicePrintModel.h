#pragma once

#include <QFuture>
#include <QObject>

#include <functional>

#include "kit/NaviPages.h"
#include "pages/print/InvoicePrintDocument.h"
#include "pages/print/InvoicePrintOptions.h"

struct HttpReply;

// The document a print page shows, as its openers name it; the warehouse note applies to
// an invoice only.
using InvoicePrintSelection = InvoicePrintArgs;

// The state behind an invoice print page: the options it prints with and the document as
// the layouts print it. Made on the page's thread; it reads its options from the user's
// preferences and the account settings, then starts reading the logo, bringing the
// parties' balances up to date and loading, without waiting. Loads read on a worker and
// apply on this thread, each replacing the rows whole, and emit changed() when done; the
// layouts only read the model.
class InvoicePrintModel : public QObject {
    Q_OBJECT
public:
    explicit InvoicePrintModel(const InvoicePrintSelection& selection, QObject* parent = nullptr);

    // The user's own paper choices on this device, under Login::userKey.
    static inline const QString paperSizeKey = QStringLiteral("__selectedPaperSize");
    static inline const QString orientationKey = QStringLiteral("__selectedPaperOriation");
    static inline const QString themeKey = QStringLiteral("__selectedTheme");
    static inline const QString marginKey = QStringLiteral("__margin");

    const InvoicePrintSelection& selection() const { return selection_; }
    // The reads started when the model was made, the balance update among them, all ended.
    QFuture<void> ready() const { return ready_; }

    // Party blocks, then the document. Waits for the balance update first, so that a
    // previous balance counts an invoice saved just before.
    QFuture<void> load();
    QFuture<void> getSellerBuyerInformations();
    QFuture<void> loadInvoice();
    QFuture<void> loadBackBuySellInvoice();
    QFuture<void> loadPreInvoice();
    QFuture<void> updatePersonDebit();
    QFuture<void> loadLogoStamp();
    void loadColors();
    void checkTime();

    // The PDF bytes of the document as it stands, laid out on a worker: on sheets, or on a
    // roll for the paper keys "8cm" and "5cm".
    QFuture<QByteArray> getLargeInvoice() const;

    static RowStruct getFirstRow();
    // The payable in Persian words and the currency word, whatever its sign.
    static QString amountInWords(const QString& payable);

    InvoicePrintOptions options;
    InvoicePrintDocument document;

Q_SIGNALS:
    void changed();

private:
    // A future of its own that ends with the balance update: a future takes one
    // continuation only, and every load waits for the update.
    QFuture<void> afterDebitUpdate();
    // Reads on a worker from a copy of the document, then takes the copy back.
    QFuture<void> readOnWorker(std::function<InvoicePrintDocument(InvoicePrintDocument)> read);
    // The staff member who entered the document, as the seller.
    QFuture<void> askMarketer(const QString& enteringUser);
    void takeMarketer(const HttpReply& reply);
    void partiesDone();

    InvoicePrintSelection selection_;
    QFuture<void> debitUpdate_;
    QFuture<void> ready_;
};
