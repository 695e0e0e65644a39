#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

#include "data/invoice/ListStruct.h"
#include "kit/Activity.h"
#include "kit/MyText.h"

// Edits a production formula: the ingredients (raw materials or services) of one unit of
// a made product, each with a count and a unit price (-1: its price of the day). The page
// works on its own copy of the rows: "ادامه" hands the rows that name an item to the
// callback; "ذخیره و ادامه" first writes them as the formula of the item the key names.
// Leaving the page otherwise changes nothing.
class ActivityProduction : public Activity {
    Q_OBJECT
public:
    using Callback = std::function<void(const QList<ListStruct>& rows)>;

    // itemKey: empty for a product being entered, else "product" or "sku" and the identifier.
    ActivityProduction(Callback callback, QList<ListStruct> rows, const QString& itemKey, QWidget* parent = nullptr);

    const QList<ListStruct>& rows() const { return arrayAll_; }
    // The formula's price: each row's fee (the item's price of the day for -1) times its count.
    double total() const;
    MyText* totalLine() const { return total_; }
    // Whether "ذخیره و ادامه" is offered: an item key whose item the user may edit.
    bool canStore() const;

    void setCount(int row, const QString& text);
    void setFee(int row, const QString& text);
    void setDailyPrice(int row, bool daily);
    void removeRow(int row);
    // What the pickers hand back.
    void addItems(const QStringList& keys);
    void addService(qint64 serviceId);
    void copyFormula(const QStringList& keys);
    void confirm();
    void storeAndConfirm();

    // The price of the day of a row's item: SKU, product or service.
    static double currentPrice(const ListStruct& row);
    // A stored formula as lines of their own (none for a text that cannot be read), and
    // lines as the stored formula ("[]" when a number cannot be written).
    static QList<ListStruct> readFormula(const QString& text);
    static QString formulaText(const QList<ListStruct>& rows);

protected:
    QWidget* frame() override;
    // A tap on the total line copies the total.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* rowEntry(int index);
    QWidget* footer();
    void redrawTotal();
    QList<ListStruct> named() const;
    void pickItems();
    void pickService();
    void pickFormula();

    Callback callback_;
    QList<ListStruct> arrayAll_;
    const QString itemKey_;
    QPointer<MyText> total_;
};
