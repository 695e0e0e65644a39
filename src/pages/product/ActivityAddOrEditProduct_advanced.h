#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "pages/record/RecordEditor.h"

class MyEditText;
class SaveWarnings;

// The entry page of a product with variants: the parent of a family of SKUs, holding
// what they share (name, unit, groups and tags, tax, picture) and the attributes by which
// they differ. A new product's identifier goes to onSaved as the page closes, and its
// page opens.
class ActivityAddOrEditProduct_advanced : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditProduct_advanced(qint64 productId, std::function<void(qint64 productId)> onSaved = {},
                                               QWidget* parent = nullptr);

    MyEditText* nameField() const { return edtName_; }
    MyEditText* unitField() const { return edtUnit_; }
    MyEditText* taxField() const { return edtTax_; }
    const QList<qint64>& attributes() const { return selectedVariableArray_; }
    // The attribute field's text: the chosen attributes' names joined by " - ".
    QString attributesText() const;

    void setGroups(qint64 group, qint64 subGroup, const QList<qint64>& tags);
    void setAttributes(const QList<qint64>& ids);
    void openAttributes();
    void save() override;

    // `variables` as stored ("#3#5") and read back.
    static QString variablesText(const QList<qint64>& ids);
    static QList<qint64> readVariables(const QString& text);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    std::function<void(qint64)> onSaved_;
    qint64 mainGroup_ = 0;
    qint64 subGroup_ = 0;
    QList<qint64> tags_;
    QList<qint64> selectedVariableArray_;
    SaveWarnings* warnings_;
    MyEditText* edtName_;
    MyEditText* edtUnit_;
    MyEditText* edtTax_;
};
