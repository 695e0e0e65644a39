#pragma once

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

#include "kit/Activity.h"
#include "pages/product/ProductPriceChange.h"

class MemoryListModel;
class MyAppBar;
class MyBtn;
class MyCheckBox;
class MyEditText;
class MyList;
class QComboBox;
class QWidget;

// Bulk repricing: one price column of many products and SKUs raised or lowered by a
// percentage or a fixed amount, optionally cut to a power of ten, or typed row by row;
// for the owner and administrators only.
class ActivityChangeProductPrice : public Activity {
    Q_OBJECT
public:
    explicit ActivityChangeProductPrice(QWidget* parent = nullptr);

    void checkMinues();
    void saveList();
    void askSave();

    const QList<PriceRow>& rows() const { return rows_; }
    const PriceRule& rule() const { return rule_; }
    bool saving() const { return saving_; }
    using Activity::loading;
    QComboBox* fieldBox() const { return field_; }
    QComboBox* directionBox() const { return direction_; }
    QComboBox* kindBox() const { return kind_; }
    MyEditText* percentField() const { return edtDarsad; }
    MyEditText* amountField() const { return edtMablaghSabet; }
    MyEditText* roundField() const { return edtRound; }
    MyCheckBox* allBox() const { return all_; }
    MyList* listView() const { return view_; }
    MyBtn* saveButton() const { return save_; }

protected:
    bool denied() const override;
    // The bar stays above the no-permission view.
    QWidget* deniedView() const override;
    // Reads the items on a worker; the rows show when they are back.
    void load() override;
    QWidget* frame() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildControls();
    QWidget* buildRow(int index);
    QWidget* priceField(int index, bool sub);
    void ruleChanged();
    void showRows();
    void chooseAll(bool all);
    void placeSave();
    QString amount(double value, const QString& unit) const;

    QList<PriceRow> rows_;
    PriceRule rule_;
    // The picker's working selection; the listed items are every item, or those chosen.
    std::shared_ptr<QStringList> keys_ = std::make_shared<QStringList>();
    std::optional<QStringList> chosen_;
    bool saving_ = false;

    MyAppBar* bar_;
    QWidget* controls_ = nullptr;
    QComboBox* field_ = nullptr;
    QComboBox* direction_ = nullptr;
    QComboBox* kind_ = nullptr;
    QWidget* directionBox_ = nullptr;
    MyEditText* edtDarsad = nullptr;
    MyEditText* edtMablaghSabet = nullptr;
    MyEditText* edtRound = nullptr;
    QWidget* roundBox_ = nullptr;
    MyCheckBox* all_ = nullptr;
    MemoryListModel* model_ = nullptr;
    MyList* view_ = nullptr;
    MyBtn* save_ = nullptr;
};
