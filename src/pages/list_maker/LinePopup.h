#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class LineDocument;
class MyEditText;
class MyText;
class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;
struct ListStruct;

struct PopupFieldOptions {
    QString key;                  // object name
    bool numeric = false;         // an amount with its calculator
    bool readOnly = false;
    bool watched = true;            // a change runs changed()
    std::function<void()> onTap{};  // read-only fields
    QWidget* shown = nullptr;       // read-only fields: shows the text in the frame instead
};

// What the line popups share: a dialog of the editor over the page, right to left, as
// wide as the window allows up to 500, scrolling when taller than the window. It works on
// one line of a document: an existing line, written as its fields change and told to the
// document when saved, or a new line that joins the list only when it is added. A change
// of any field runs changed().
class LinePopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    QSize sizeHint() const override;
    const std::shared_ptr<ListStruct>& line() const { return line_; }
    bool isNew() const { return isNew_; }

protected:
    LinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew);

    // A labelled field of the dark dialog; its label is also its accessible name.
    MyEditText* field(const QString& label, const QString& text, const PopupFieldOptions& options);
    // Two parts side by side, sharing the width.
    QWidget* pair(QWidget* first, QWidget* second);
    // A field with a small button at its end that the popup shows and hides itself.
    static QWidget* beside(QWidget* wide, QWidget* small);
    MyText* addText(const QString& text, qreal size = 14);
    // A small icon button of the dialog, with its tooltip.
    static QAbstractButton* iconButton(const QIcon& icon, const QString& tip, std::function<void()> onTap);
    // The button that opens the view page of the line's item ("sku", "product", "service",
    // "invoice_cost"); nullptr while that page is not built.
    static QAbstractButton* viewButton(const QString& table, qint64 id, const QString& tip);
    // The read-only name field of a product or SKU line: the picture when given, the button
    // to the item's page and, for a product with a sub-unit, the unit switch running onSwitch.
    QWidget* itemNameField(const QString& label, QWidget* picture, std::function<void()> onSwitch);
    // The read-only store field "انبار - موجودی": a tap picks the line's store. stock gives what
    // follows the store's name, read again after each pick.
    MyEditText* storeField(std::function<QString()> stock = {});
    // A row of the count, labelled with the line's unit (its sub-unit while isSub), and `other`.
    QHBoxLayout* countRow(QWidget* other);
    MyEditText* countEdit() const { return count_; }
    // The unit switch: main unit <-> sub-unit, priced from the catalogue in the new unit; the
    // count keeps its number under the other unit's label. False (nothing changed) without a
    // sub-unit or once the document is gone.
    bool flipUnit();
    // The main button (add or save) and, for an existing line, "حذف ردیف", centred.
    QWidget* buttons(const QString& addCaption, std::function<void()> onSave);
    // The line's total under the fields: addSum places it, showSum writes it (red unless
    // fine), showRowSum writes a free, service or cost line's ("" for 0) and returns it.
    void addSum();
    void showSum(const QString& text, bool fine);
    double showRowSum();
    // Whether the add or save must stop: the document is gone (the popup closes), or the total is
    // negative (told with the shown total text; the popup stays).
    bool refused();
    // " (" + currency + ") ", after the money fields' labels.
    static QString currencySuffix();
    // The document, or nullptr when its page has gone meanwhile.
    LineDocument* document() const { return document_; }
    QVBoxLayout* column() const { return column_; }

    // Shows the dialog; it takes this popup.
    void present();
    void close();
    // The line joins the document when new, or the document is told it changed; the dialog closes.
    void commit();
    // A line that was saved in the list before changed while the popup shows it.
    void lineEdited();
    // The line is marked removed in the document; the dialog closes.
    void removeLine();

    virtual void changed() = 0;

private:
    MyEditText* countField();
    void showUnit();

    // The popup is the window's: the page and its document may go while it shows.
    QPointer<LineDocument> document_;
    std::shared_ptr<ListStruct> line_;
    bool isNew_;
    QVBoxLayout* column_;
    QPointer<QWidget> box_;
    MyText* sum_ = nullptr;
    QString sumText_;
    MyEditText* store_ = nullptr;
    QHBoxLayout* countRow_ = nullptr;
    MyEditText* count_ = nullptr;
    QAbstractButton* unitSwitch_ = nullptr;
};
