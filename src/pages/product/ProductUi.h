#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MyAppBar;
class MyEditText;
class PageForm;
struct MyEditTextOptions;
class QAbstractButton;
class QIcon;
class QWidget;
struct SaveResult;

// What a product or SKU form is known by; the barcode in Latin digits, as barcodes are
// stored and scanned.
struct ProductNames {
    QString name;
    QString code;
    QString barcode;
};

// The pieces the product pages share: their fields, their messages and questions, and
// the rights check before a write.
class ProductUi {
public:
    // The frame of a product page that is no form and no record view: the bar, the parts
    // one under another in a scrolling body, and the footer (a main button) under it.
    // Right to left on the light ground; Escape closes `page`.
    static QWidget* scrollFrame(QWidget* page, MyAppBar* bar, const QList<QWidget*>& parts, QWidget* footer = nullptr);
    // The no-permission view under a page's bar, which stays for leaving the page.
    static QWidget* refusedUnder(QWidget* bar);
    // The wide main button under a page's list (its "apply"), object name "apply".
    static QWidget* applyFooter(std::function<void()> action, const QString& caption, const QIcon& icon);
    // Controls side by side on one line, sharing its width.
    static QWidget* row(const QList<QWidget*>& items);
    // The centred "افزودن ردیف جدید" button under the lines of a form.
    static QWidget* addRowButton(std::function<void()> action);
    // A bold heading over a rule, above the lines of a form.
    static QWidget* heading(const QString& title);
    // The widget at its own width in the middle of a line.
    static QWidget* centred(QWidget* widget);
    // A field labelled `label`, also as its accessible name.
    static MyEditText* field(const QString& label, MyEditTextOptions options);
    // A captioned check box across the line (its caption wraps only when the line is full).
    static QWidget* checkBox(bool value, std::function<void(bool)> onChanged, const QString& title);
    // A text of the form with the page's side margins.
    static QWidget* note(const QString& text, bool gray = false);
    // The read-only field "گروه کالا" of the product forms: the group, sub-group and tags
    // as chips; a tap opens the group and tag picker in full mode, whose choice goes to
    // onChosen.
    static QWidget* groupField(qint64 group, qint64 subGroup, const QList<qint64>& tags,
                               std::function<void(qint64 group, qint64 subGroup, const QList<qint64>& tags)> onChosen);
    // The barcode field "بارکد" with its button, which offers a random barcode that no
    // live product or SKU holds.
    static MyEditText* barcodeField();
    // The fields a product's and a SKU's form share after their prices: "اطلاعات بیشتر",
    // "شرح در فاکتور" and the barcode (edtInfo, edtInvoiceInfo, edtBarCode).
    static void infoAndBarcodeFields(PageForm& form);
    // The red delete icon at the end of a field.
    static QAbstractButton* deleteButton(std::function<void()> action);

    // Whether the record view of a table ("product", "sku", "service") is built yet.
    static bool canOpen(const QString& table);
    // Pushes that record view on `id`; nothing while it is not built.
    static void openRecord(const QString& table, qint64 id);
    // The names typed in a product or SKU form (fields edtName, edtCode, edtBarCode);
    // nothing, after its message, when the name is empty.
    static std::optional<ProductNames> typedNames(const PageForm& form);
    // True when a new record's opening stock (edtFirstInventory) is typed at a zero purchase
    // price (edtBuyPrice), which the save asks about.
    static bool zeroOpeningPrice(const PageForm& form, bool edit);
    // A message titled "توجه".
    static void attention(const QString& text);
    // "آیا برای حذف مطمئن هستید؟" with the single button "بله", which runs `yes`.
    static void askRemove(std::function<void()> yes);
    // The "ذخیره کن" / "لغو" warning of a save: "ذخیره کن" runs `keepOn`.
    static void warning(const QString& text, std::function<void()> keepOn, bool red = false);

    // True, after the no-permission message, when the user may not act under `right` on
    // record `id` (0: no record of the right's table).
    static bool refused(const QString& right, qint64 id);
    // The same for the groups, sub-groups, tags and attributes every product shares (new
    // ones under "add_product", changes under "edit_product"): they belong to no staff
    // member, so a right limited to one's own rows never covers a change.
    static bool mayWriteShared(bool edit);
    // False, after an error message, when a write did not land.
    static bool landed(bool ok);
    // False, after the saver's message, when a save did not land.
    static bool landed(const SaveResult& saved);
};
