#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "data/invoice/ListStruct.h"
#include "data/product/Product.h"
#include "pages/record/RecordEditor.h"

class MyEditText;
class OnlineShopSection;
class SaveWarnings;

// The entry page of a simple product (no SKUs): adds a new one, edits one, or adds a
// copy of one. A new product's page hands its identifier to onSaved before it closes.
class ActivityAddOrEditProduct_normal : public RecordEditor {
    Q_OBJECT
public:
    ActivityAddOrEditProduct_normal(qint64 productId, bool copy, std::function<void(qint64 productId)> onSaved = {},
                                    QWidget* parent = nullptr);
    ~ActivityAddOrEditProduct_normal() override;

    // The labelled fields, by their state names ("edtName", "edtBuyPrice_sub" …).
    MyEditText* field(const QString& name) const { return form().named(name); }
    OnlineShopSection* online() const { return online_.get(); }
    qint64 productId() const { return id(); }
    int type() const { return type_; }
    bool hasSub() const { return hasSub_; }
    const QList<ListStruct>& formula() const { return formula_; }
    QString hint() const { return hint_; }

    void setType(int type);
    void setHasSub(bool on);
    // What the group picker and the formula page hand back.
    void setGroups(qint64 group, qint64 subGroup, const QList<qint64>& tags);
    void setFormula(const QList<ListStruct>& rows);
    // Save with its checks and warnings; the frame's save button and Ctrl+S.
    void save() override;

    // The stock and price labels' unit suffixes.
    QString mainSuffix() const;
    QString subSuffix() const;

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* typeBar();
    QWidget* firstSection();
    QWidget* moreSection();
    QWidget* formulaField();
    void relabel();
    void recomputeHint();
    void openFormula();
    // The product as the form holds it.
    Product_i record() const;

    // The product read into the form: the edited one, or the one a copy starts from.
    const qint64 sourceId_;
    std::function<void(qint64)> onSaved_;
    int type_ = 0;
    bool hasSub_ = false;
    qint64 mainGroup_ = 0;
    qint64 subGroup_ = 0;
    QList<qint64> tags_;
    QList<ListStruct> formula_;
    QString hint_;
    SaveWarnings* warnings_;
    std::unique_ptr<OnlineShopSection> online_;
};
