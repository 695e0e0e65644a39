#pragma once

#include <QStringList>

#include <memory>

#include "core/FormFields.h"
#include "kit/Activity.h"
#include "kit/PageForm.h"

class QTabWidget;
struct HttpReply;

// The owner's online shop, which the server hosts: its store information, payment,
// amazing products, shipping and other settings, read from the server when the page opens
// and sent back whole on save; nothing of them is kept on the device. Its first tab opens
// the shop's other pages, its last one marks which local products and SKUs are online.
class ActivityOnlineShop : public Activity {
    Q_OBJECT
public:
    explicit ActivityOnlineShop(QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    // The amazing products' keys, in order; variants' keys too, though they show no tag.
    const QStringList& amazingKeys() const { return *amazing_; }
    int currency() const { return currency_; }
    int shippingType() const { return shippingType_; }
    int priceId() const { return priceId_; }
    int haveTax() const { return haveTax_; }
    int noPaymentOnline() const { return noPaymentOnline_; }
    int sendVerifySms() const { return sendVerifySms_; }
    QTabWidget* tabs() const { return tabs_; }

    void removeAmazing(const QString& key);
    // The picker over the amazing products' own list.
    void pickAmazing();
    // The picker over the products and SKUs online now; its choice becomes the online marks.
    void pickOnline();
    // The settings fields of "update_settings", in the order sent.
    FormFields settings() const;
    void save();


protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    void onRead(const HttpReply& reply);
    void spread(const QVariantMap& reply);
    void onSaved(const HttpReply& reply);
    void markOnline(const QStringList& keys);
    void close();

    QWidget* hub();
    QWidget* storeInfo();
    QWidget* payment();
    QWidget* amazing();
    QWidget* shipping();
    QWidget* other();
    QWidget* onlineProducts();

    PageForm form_;
    // Shared with the picker, which changes it as the user ticks.
    std::shared_ptr<QStringList> amazing_ = std::make_shared<QStringList>();
    int currency_ = 1;
    int shippingType_ = 0;
    int priceId_ = 0;
    int haveTax_ = 0;
    int noPaymentOnline_ = 0;
    int sendVerifySms_ = 1;
    bool loaded_ = false;
    int tab_ = 0;
    QTabWidget* tabs_ = nullptr;
};
