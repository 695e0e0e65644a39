/*
 * Runs the form for an SKU attribute and its values. The lines live in value_groups_: getRow adds
 * to it, frame() shows it and save() turns it into records, so its order is the order on screen
 * and in the save. Buttons and dialogs refer to a line by its field and look up its index when
 * they act, because indexes shift as lines are removed. Removing a stored value writes at once,
 * while names, colours and new lines wait for save().
 */
#include "pages/product/ActivityAddOrEditAttribute.h"

#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include "data/product/AttributeSave.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/product/ProductUi.h"

namespace {

// A new line starts with this colour, and one left untouched is saved with it.
const QString kNewColor = QStringLiteral("ff0000");

// The circle is inset by 1 in the 20 × 20 pixmap, so its outline is not cut at the edge.
QIcon swatch(const QString& color)
{
    QPixmap dot(20, 20);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MyColors::hint(), 1));
    painter.setBrush(MyColors::colorFromHex(color));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    return QIcon(dot);
}

} // namespace

ActivityAddOrEditAttribute::ActivityAddOrEditAttribute(qint64 id, bool colour, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , isEdit_(id > 0)
    , stored_(isEdit_ ? SKU_Attribute::getInstance(id_) : SKU_Attribute_i{})
    , form_(body())
{
    // An attribute keeps the kind it was made with.
    colour_ = isEdit_ ? stored_.TYPE == 1 : colour;
    edtNameAttribute_ = form_.field(QStringLiteral("نام ویژگی (برای مثال رنگ یا سایز ...)"),
                                    {.prefixIconData = colour_ ? MyIcons::palette(Qt::black, 18) : MyIcons::sale_tag(Qt::black)});
    refresh();
}

void ActivityAddOrEditAttribute::load()
{
    if (isEdit_) {
        // A removed attribute opens without its name.
        edtNameAttribute_->setText(stored_.REMOVE == 0 ? stored_.NAME : QString());
        for (const SKU_Value_i& value : SKU_Value::ofAttribute(id_))
            getRow(value.NAME, value.COLOR_CODE, value.ID);
    }
    // The form always opens with an empty line at the bottom.
    getRow(QString(), kNewColor, 0);
}

MyEditText* ActivityAddOrEditAttribute::getRow(const QString& name, const QString& color, qint64 id)
{
    // The buttons are made first, as a field takes its buttons when it is made; they find
    // their line through the field itself, since lines move up as others go.
    auto line = std::make_shared<QPointer<MyEditText>>();
    // The handlers below share the holder made above. It is null until the finished field is put
    // in it, and turns null again when the field is deleted, hence their checks.
    QList<QAbstractButton*> buttons;
    QToolButton* colorButton = nullptr;
    if (colour_) {
        colorButton = new QToolButton;
        colorButton->setObjectName(QStringLiteral("pickColor"));
        colorButton->setAutoRaise(true);
        colorButton->setToolTip(QStringLiteral("انتخاب رنگ"));
        colorButton->setIcon(swatch(color));
        connect(colorButton, &QToolButton::clicked, this, [this, line] {
            if (*line != nullptr)
                pickColor(*line);
        });
        buttons.append(colorButton);
    }
    buttons.append(ProductUi::deleteButton([this, line] {
        if (*line != nullptr)
            removePopup(*line);
    }));
    MyEditText* field = form_.field(QStringLiteral("مقدار"), {.autoFocus = false, .left_icons = buttons});
    field->setText(name);
    *line = field;
    // Appending does not redraw the page; addEmptyRow() calls draw() itself afterwards.
    value_groups_.append({.field = field, .color = color, .id = id, .colorButton = colorButton});
    return field;
}

QWidget* ActivityAddOrEditAttribute::frame()
{
    QList<QWidget*> children{edtNameAttribute_, ProductUi::heading(QStringLiteral("مقادیر"))};
    // The fields are reused from value_groups_ and not made anew, so text typed but not saved
    // survives a redraw.
    for (const ValueRow& row : std::as_const(value_groups_))
        children.append(row.field);
    children.append(ProductUi::addRowButton([this] { addEmptyRow(); }));
    return MyScaffold::getAddEditUi([this] { save(); }, children, this,
                                    isEdit_ ? QStringLiteral("ویرایش ویژگی") : QStringLiteral("افزودن ویژگی جدید"));
}

void ActivityAddOrEditAttribute::addEmptyRow()
{
    getRow(QString(), kNewColor, 0);
    draw();
}

// Answers -1 for a field that is no longer among the lines; callers must check that before using
// the index.
qsizetype ActivityAddOrEditAttribute::indexOf(const MyEditText* row) const
{
    for (qsizetype i = 0; i < value_groups_.size(); ++i) {
        if (value_groups_.at(i).field == row)
            return i;
    }
    return -1;
}

void ActivityAddOrEditAttribute::pickColor(MyEditText* row)
{
    const qsizetype at = indexOf(row);
    if (at < 0)
        return;
    // The colour arrives later through a callback, when the line may have been removed; the
    // QPointer is null by then if its field was deleted, and setColor() looks the index up again.
    const QPointer<MyEditText> line(row);
    MyColors::color_picker(MyColors::colorFromHex(value_groups_.at(at).color), guarded([this, line](const QString& color) {
        if (line != nullptr)
            setColor(line, color);
    }));
}

void ActivityAddOrEditAttribute::setColor(MyEditText* row, const QString& color)
{
    const qsizetype at = indexOf(row);
    if (at < 0)
        return;
    value_groups_[at].color = color;
    // Lines of an attribute without colours have no button to repaint.
    if (value_groups_.at(at).colorButton != nullptr)
        value_groups_.at(at).colorButton->setIcon(swatch(color));
    draw();
}

void ActivityAddOrEditAttribute::removePopup(MyEditText* row)
{
    const QPointer<MyEditText> line(row);
    ProductUi::askRemove(guarded([this, line] {
        if (line == nullptr)
            return;
        // Looked up after the answer and not when the question is asked, since other lines may
        // have gone in between.
        const qsizetype at = indexOf(line);
        if (at < 0)
            return;
        // Stored at once, whether or not the form is saved.
        const qint64 id = value_groups_.at(at).id;
        // A line with id 0 skips the store. For a stored one the permission is asked first and the
        // removal runs only if it is given; a refusal or a failed removal leaves the line on the
        // form.
        if (id != 0 && (!ProductUi::mayWriteShared(true) || !ProductUi::landed(AttributeSave::removeValue(id))))
            return;
        // The line must leave the list before draw(), or frame() would put the dying field back on
        // the page. hide() takes it off the screen at once, and deleteLater() leaves the deletion
        // to the event loop.
        value_groups_.removeAt(at);
        line->hide();
        line->deleteLater();
        draw();
    }));
}

void ActivityAddOrEditAttribute::save()
{
    if (edtNameAttribute_->text().isEmpty()) {
        ProductUi::attention(QStringLiteral("نام ویژگی وارد نشده است."));
        return;
    }
    if (!ProductUi::mayWriteShared(isEdit_))
        return;
    QList<SKU_Value_i> values;
    // Each line goes along, blank ones included; a line not stored yet is marked by ID 0.
    for (const ValueRow& row : std::as_const(value_groups_))
        values.append({.ID = row.id, .NAME = row.field->text(), .COLOR_CODE = row.color});
    // The kind is written once, when the attribute is made.
    const SKU_Attribute_i attribute{.ID = isEdit_ ? id_ : 0, .NAME = edtNameAttribute_->text(), .TYPE = colour_ ? 1 : 0};
    // On failure the page stays open with what was typed.
    if (!ProductUi::landed(AttributeSave::save(attribute, values)))
        return;
    MyNavi::navi()->closePage(this);
}
