#pragma once

#include <QList>
#include <QString>

#include "data/product/SKU_Attribute.h"
#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyEditText;
class QToolButton;

// Adds or edits one SKU attribute with its values, and removes single values at once.
// A colour attribute's values each carry a colour; the kind is fixed when the attribute
// is created.
class ActivityAddOrEditAttribute : public Activity {
    Q_OBJECT
public:
    // One value line; id 0 for a line not stored yet.
    struct ValueRow {
        MyEditText* field{};
        QString color{};
        qint64 id{};
        QToolButton* colorButton{};  // colour attributes only
    };

    // id 0 adds a new attribute of the kind `colour` gives; editing reads the stored kind.
    ActivityAddOrEditAttribute(qint64 id, bool colour, QWidget* parent = nullptr);

    MyEditText* nameField() const { return edtNameAttribute_; }
    const QList<ValueRow>& rows() const { return value_groups_; }
    bool isColour() const { return colour_; }

    void addEmptyRow();
    void pickColor(MyEditText* row);
    void setColor(MyEditText* row, const QString& color);
    void removePopup(MyEditText* row);
    void save();

protected:
    void load() override;
    QWidget* frame() override;

private:
    MyEditText* getRow(const QString& name, const QString& color, qint64 id);
    qsizetype indexOf(const MyEditText* row) const;

    qint64 id_;
    bool isEdit_;
    bool colour_;
    SKU_Attribute_i stored_;
    PageForm form_;
    MyEditText* edtNameAttribute_;
    QList<ValueRow> value_groups_;
};
