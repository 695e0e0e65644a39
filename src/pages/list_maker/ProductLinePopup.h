#pragma once

#include <QList>

#include "pages/list_maker/LinePopup.h"

class MyDateView;
class MyEditText;
class MyText;
class QAbstractButton;

// The popup of a product or SKU line: count in the main or the sub-unit, price and the
// column it came from, discount as an amount or a percent, description, store with its
// stock, expiry on the buy side, and on the sell side the four price hints to tap. Picks
// waiting in the editor's queue are worked through one popup at a time.
class ProductLinePopup : public LinePopup {
    Q_OBJECT
public:
    // With a line: edits it; otherwise a new line for the product key ("product" or "sku"
    // and the id). Nothing opens when the key's row is gone.
    static ProductLinePopup* open(LineDocument& document, std::shared_ptr<ListStruct> line, const QString& key = {});
    // The popup of the first key still waiting, skipping keys whose rows are gone.
    static ProductLinePopup* openNext(LineDocument& document);

    const QString& stockText() const { return stock_; }
    bool priceDiffers() const { return priceDiffers_; }
    QAbstractButton* updatePriceButton() const { return updatePrice_; }
    // The four price hints, in the order first, second, last sale, last sale to the person;
    // empty on the buy side and for lines without a product.
    const QList<MyText*>& historyTexts() const { return history_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew, const QString& key);
    void changed() override;
    void loadInventory();
    void calculateRowSum();
    void checkPrice();
    void updatePrice();
    void switchUnit();
    void takeHistory(int index);
    void showHistory();
    void save();
    void addAll();
    bool mayUpdatePrice() const;

    QString key_;              // the waiting pick this popup shows
    bool feeHidden_ = false;   // a buy price the staff member may not see: the field shows 0
    bool feeTyped_ = false;    // … until a price is typed
    bool priceDiffers_ = false;
    QString checkedFee_;
    QString stock_;
    MyEditText* fee_ = nullptr;
    MyEditText* off_ = nullptr;
    MyEditText* percent_ = nullptr;
    MyEditText* info_ = nullptr;
    MyDateView* expiry_ = nullptr;
    QAbstractButton* updatePrice_ = nullptr;
    QList<MyText*> history_;
};
