#pragma once

#include <QString>

class QWidget;

// What the confirmation after a save says and offers for one saved record.
struct ChangeKind {
    enum class Dialog { None, Plain, Receipt, Sale };
    Dialog dialog = Dialog::None;
    QString text{};  // the whole sentence: the kind followed by " ثبت شد."
    QString view{};  // the record view "مشاهده" opens (a NaviPages::recordViews key)
};

// The confirmation after a document's save (Tables::showChangePopup), titled "توجه" with
// a tick. A plain kind offers "مشاهده"; a receipt adds "ارسال پیامک" (Enter sends it); a
// sale adds "بازبینی فاکتور", "چاپ سریع" with the paper last chosen for invoices and
// "ارسال پیامک" (Enter views it). An action whose page is not built yet (its NaviPages
// role is empty) is not offered; with none left the dialog has only "باشه".
class ChangePopup {
public:
    static ChangeKind kindOf(const QString& table, qint64 id);
    static void show(const QString& table, qint64 id);
    // The paper the quick print uses: the invoice print page's last choice, else "A4".
    static QString quickPrintPaper();

private:
    static void showSale(qint64 id);
    static void showReceipt(qint64 id);
};
