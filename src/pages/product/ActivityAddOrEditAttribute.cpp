#include "pages/product/ActivityAddOrEditAttribute.h"

#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/product/FrameHost.h"
#include "pages/product/ProductUi.h"

namespace {

const QString kNewColor = QStringLiteral("ff0000");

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
    , colour_(id > 0 ? SKU_Attribute::getType(id) == 1 : colour)
    , host_(new FrameHost(this))
{
    edtNameAttribute_ = ProductUi::field(QStringLiteral("نام ویژگی (برای مثال رنگ یا سایز ...)"),
                                         {.prefixIconData = colour_ ? MyIcons::palette(Qt::black, 18)
                                                                    : MyIcons::sale_tag(Qt::black)});
    host_->keep(edtNameAttribute_);
    if (isEdit_) {
        edtNameAttribute_->setText(DB::value(QStringLiteral("SELECT name FROM sku_attribute "
                                                            "WHERE sku_attribute_id = ? AND remove = 0"),
                                             {id_}).toString());
        const QList<QVariantMap> values = DB::query(QStringLiteral("SELECT sku_value_id, name, color_code FROM sku_value "
                                                                   "WHERE sku_attribute_id = ? AND remove = 0 ORDER BY id"),
                                                    {id_});
        for (const QVariantMap& value : values) {
            getRow(Test::tString(value, SKU_Value::NAME), Test::tString(value, SKU_Value::COLOR_CODE),
                   Test::tInt(value, SKU_Value::ID));
        }
    }
    // The form always opens with an empty line at the bottom.
    getRow(QString(), kNewColor, 0);
    draw();
}

MyEditText* ActivityAddOrEditAttribute::getRow(const QString& name, const QString& color, qint64 id)
{
    // The buttons are made first, as a field takes its buttons when it is made; they find
    // their line through the field itself, since lines move up as others go.
    auto line = std::make_shared<QPointer<MyEditText>>();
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
    MyEditText* field = ProductUi::field(QStringLiteral("مقدار"), {.autoFocus = false, .left_icons = buttons});
    field->setText(name);
    *line = field;
    host_->keep(field);
    value_groups_.append({.field = field, .color = color, .id = id, .colorButton = colorButton});
    return field;
}

void ActivityAddOrEditAttribute::draw()
{
    host_->draw([this] {
        QList<QWidget*> children{edtNameAttribute_, ProductUi::heading(QStringLiteral("مقادیر"))};
        for (const ValueRow& row : std::as_const(value_groups_))
            children.append(row.field);
        children.append(ProductUi::centred(new MyBtn([this] { addEmptyRow(); }, QStringLiteral("افزودن ردیف جدید"),
                                                     {.icon = MyIcons::add(MyColors::text_black(), 18),
                                                      .key = QStringLiteral("addRow"),
                                                      .type = 4})));
        return MyScaffold::getAddEditUi([this] { save(); }, children, this,
                                        isEdit_ ? QStringLiteral("ویرایش ویژگی") : QStringLiteral("افزودن ویژگی جدید"));
    });
}

void ActivityAddOrEditAttribute::addEmptyRow()
{
    getRow(QString(), kNewColor, 0);
    draw();
}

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
    const QPointer<ActivityAddOrEditAttribute> self(this);
    const QPointer<MyEditText> line(row);
    MyColors::color_picker(MyColors::colorFromHex(value_groups_.at(at).color), [self, line](const QString& color) {
        if (self != nullptr && line != nullptr)
            self->setColor(line, color);
    });
}

void ActivityAddOrEditAttribute::setColor(MyEditText* row, const QString& color)
{
    const qsizetype at = indexOf(row);
    if (at < 0)
        return;
    value_groups_[at].color = color;
    if (value_groups_.at(at).colorButton != nullptr)
        value_groups_.at(at).colorButton->setIcon(swatch(color));
    draw();
}

void ActivityAddOrEditAttribute::removePopup(MyEditText* row)
{
    const QPointer<ActivityAddOrEditAttribute> self(this);
    const QPointer<MyEditText> line(row);
    ProductUi::askRemove([self, line] {
        if (self == nullptr || line == nullptr)
            return;
        const qsizetype at = self->indexOf(line);
        if (at < 0)
            return;
        // Stored at once, whether or not the form is saved.
        const qint64 id = self->value_groups_.at(at).id;
        if (id != 0 && (!ProductUi::mayWriteShared(true) || !ProductUi::landed(SKU_Value::remove(id))))
            return;
        self->value_groups_.removeAt(at);
        line->hide();
        line->deleteLater();
        self->draw();
    });
}

void ActivityAddOrEditAttribute::save()
{
    if (edtNameAttribute_->text().isEmpty()) {
        ProductUi::attention(QStringLiteral("نام ویژگی وارد نشده است."));
        return;
    }
    if (!ProductUi::mayWriteShared(isEdit_) || !ProductUi::landed(writeAll()))
        return;
    MyNavi::navi()->closePage(this);
}

bool ActivityAddOrEditAttribute::writeAll()
{
    DBTransaction transaction;
    const qint64 attribute = isEdit_ ? id_ : DB::generateRandomNumber(SKU_Attribute::TABLE);
    const QString name = edtNameAttribute_->text();
    // The kind is written once, when the attribute is made.
    const bool saved = isEdit_
        ? DB::update(SKU_Attribute::TABLE, {{SKU_Attribute::NAME, name}}, {{SKU_Attribute::ID, attribute}}, true)
        : DB::insert(SKU_Attribute::TABLE,
                     {{SKU_Attribute::ID, attribute}, {SKU_Attribute::TYPE, colour_ ? 1 : 0}, {SKU_Attribute::NAME, name}},
                     true) != 0;
    if (!saved)
        return false;
    for (const ValueRow& row : std::as_const(value_groups_)) {
        const QString text = row.field->text();
        if (row.id != 0) {
            if (!DB::update(SKU_Value::TABLE, {{SKU_Value::NAME, text}, {SKU_Value::COLOR_CODE, row.color}},
                            {{SKU_Value::ID, row.id}}, true))
                return false;
            continue;
        }
        if (text.isEmpty())
            continue;
        if (DB::insert(SKU_Value::TABLE,
                       {{SKU_Value::ID, DB::generateRandomNumber(SKU_Value::TABLE)},
                        {SKU_Value::ATTRIBUTE_ID, attribute},
                        {SKU_Value::NAME, text},
                        {SKU_Value::COLOR_CODE, row.color}},
                       true)
            == 0)
            return false;
    }
    return transaction.commit();
}
