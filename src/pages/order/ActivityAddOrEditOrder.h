#pragma once

#include <QStringList>

#include <memory>

#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyDateView;
class MyEditText;

// The first step of taking an order (orderId 0: a new one): its title, buyer, information
// and date, the products offered (every product, chosen products or a catalogue's, the
// two choices excluding each other) and the two display options. It writes nothing: "مرحله
// بعد" closes it and opens the catalogue pager; a list showing orders follows what it saves.
class ActivityAddOrEditOrder : public Activity {
    Q_OBJECT
public:
    ActivityAddOrEditOrder(qint64 orderId, qint64 buyerId, QWidget* parent = nullptr);

    qint64 buyerId() const { return buyerId_; }
    bool allProducts() const { return allProducts_; }
    const QStringList& keys() const { return *keys_; }
    qint64 catalogId() const { return catalogId_; }
    bool showStock() const { return showStock_; }
    bool showBuyPrice() const { return showBuyPrice_; }

    void pickBuyer();
    void pickProducts();
    void pickCatalog();
    void next();


protected:
    bool denied() const override;
    QWidget* frame() override;

private:
    QList<QWidget*> choices();

    const qint64 orderId_;
    const bool edit_;
    qint64 buyerId_;
    bool allProducts_ = true;
    // Shared with the product picker, which changes it as the user ticks.
    std::shared_ptr<QStringList> keys_ = std::make_shared<QStringList>();
    qint64 catalogId_ = 0;
    bool showStock_ = false;
    bool showBuyPrice_ = false;
    PageForm form_;
    MyEditText* title_;
    MyEditText* buyer_;
    MyEditText* info_;
    MyDateView* date_;
};
