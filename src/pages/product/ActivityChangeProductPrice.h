#pragma once

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

#include "kit/list/RowsPage.h"
#include "pages/product/ProductPriceChange.h"

class MyBtn;
class MyCheckBox;
class MyEditText;
class QComboBox;
class QWidget;

// Bulk repricing: one price column of many products and SKUs raised or lowered by a
// percentage or a fixed amount, optionally cut to a power of ten, or typed row by row;
// for the owner and administrators only. The items are listed every one or those chosen,
// as read, under the rule's controls; a typed price is kept in its shown row.
class ActivityChangeProductPrice : public RowsPage<PriceRow> {
    Q_OBJECT
public:
    explicit ActivityChangeProductPrice(QWidget* parent = nullptr);

    void checkMinues();
    void saveList();
    void askSave();

    const QList<PriceRow>& rows() const { return arrayToShow(); }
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
    MyList* listView() const { return list(); }
    MyBtn* saveButton() const;

protected:
    bool denied() const override;
    // The bar stays above the no-permission view.
    QWidget* deniedView() const override;
    // Reads the items on a worker; the rows show when they are back.
    void load() override;
    // The rule's controls above the rows.
    QList<QWidget*> header() override { return {controls_}; }
    // The list stays, empty, while the picker's choice is awaited.
    bool isEmpty() const override { return false; }
    QWidget* buildRow(const PriceRow& row) override;

private:
    QWidget* buildControls();
    QWidget* priceField(int index, bool sub);
    void ruleChanged();
    void showRows();
    void chooseAll(bool all);
    QString amount(double value, const QString& unit) const;

    PriceRule rule_;
    // The picker's working selection; the listed items are every item, or those chosen.
    std::shared_ptr<QStringList> keys_ = std::make_shared<QStringList>();
    std::optional<QStringList> chosen_;
    bool saving_ = false;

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
};
