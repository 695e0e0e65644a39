#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "core/KeyValue.h"

class MyEditText;
class PageForm;
class QWidget;

// The "آنلاین شاپ" part of the simple product and SKU forms: whether the online shop
// shows the item, its introduction, its discount with the price after it, and the
// feature pairs. The fields belong to the form's page and outlive its drawings; the
// section itself is built anew at each one.
class OnlineShopSection {
public:
    // `redraw` draws the whole form again (after a discount keystroke or a pair change).
    OnlineShopSection(PageForm& form, std::function<void()> redraw);

    // What a stored row gives: `is_online`, `online_info`, `online_off`, `online_key_value`.
    void load(qint64 isOnline, const QString& info, const QString& off, const QString& keyValues);
    // The section, with the discounted price of `sellPrice` when the discount is above 0.
    QWidget* section(double sellPrice);
    // "افزودن": checks and appends the typed pair.
    void addPair();
    void removePair(qsizetype index);

    // The section's fields into a product's or SKU's record.
    template <typename Record>
    void fill(Record& record) const
    {
        record.IS_ONLINE = online_ ? 1 : 0;
        record.ONLINE_OFF = offPercent();
        record.ONLINE_INFO = info();
        record.ONLINE_KEY_VALUE = encodePairs(pairs_);
    }
    // The pairs as stored: a compact array of one-member objects, in the order added.
    static QString encodePairs(const QList<KeyValue>& pairs);
    // The price less the discount, exactly; 0 without a discount.
    static double discounted(double sellPrice, double percent);

    bool online() const { return online_; }
    const QList<KeyValue>& pairs() const { return pairs_; }
    MyEditText* infoField() const { return edtOnlineInfo_; }
    MyEditText* offField() const { return edtOnlineOff_; }
    MyEditText* keyField() const { return edtKey_; }
    MyEditText* valueField() const { return edtValue_; }

private:
    double offPercent() const;
    QString info() const;

    std::function<void()> redraw_;
    bool online_ = false;
    QList<KeyValue> pairs_;
    MyEditText* edtOnlineInfo_;
    MyEditText* edtOnlineOff_;
    MyEditText* edtKey_;
    MyEditText* edtValue_;
};
