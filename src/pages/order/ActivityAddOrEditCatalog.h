#pragma once

#include <QStringList>

#include <memory>

#include "kit/PageForm.h"
#include "kit/list/ListPage.h"

class MemoryListModel;
class MyEditText;

// The form of one catalogue: 0 adds one. Its title, the sell price it shows, the two
// stock choices and its items in order, chosen with the product and SKU picker. Nothing is
// written before "ذخیره"; a new catalogue is confirmed with a way to its page.
class ActivityAddOrEditCatalog : public ListPage {
    Q_OBJECT
public:
    explicit ActivityAddOrEditCatalog(qint64 catalogId, QWidget* parent = nullptr);

    qint64 catalogId() const { return catalogId_; }
    const QStringList& keys() const { return *keys_; }
    int priceId() const { return priceId_; }
    bool showOnlyAvailable() const { return showOnlyAvailable_; }
    bool orderUnavailable() const { return orderUnavailable_; }

    void setPriceId(int priceId);
    void setShowOnlyAvailable(bool value);
    void setOrderUnavailable(bool value);
    void removeKey(const QString& key);
    // The picker over the page's own key list.
    void pickItems();
    void save();


protected:
    bool denied() const override;
    QList<QWidget*> header() override;

private:
    void keysChanged();
    void close();

    qint64 catalogId_;
    const bool edit_;
    // Shared with the picker, which changes it as the user ticks.
    std::shared_ptr<QStringList> keys_ = std::make_shared<QStringList>();
    int priceId_ = 0;
    bool showOnlyAvailable_ = false;
    bool orderUnavailable_ = false;
    PageForm form_;
    MyEditText* title_;
    MemoryListModel* model_;
};
