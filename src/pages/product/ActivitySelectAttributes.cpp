#include "pages/product/ActivitySelectAttributes.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/product/ProductUi.h"
#include "pages/record/TapRow.h"

ActivitySelectAttributes::ActivitySelectAttributes(Callback callback, QList<qint64> selectedVariableArray,
                                                   QWidget* parent)
    : Activity(parent)
    , callback_(std::move(callback))
    , selected_(std::move(selectedVariableArray))
{
    auto* add = new QToolButton;
    add->setObjectName(QStringLiteral("addAttribute"));
    add->setAutoRaise(true);
    add->setIcon(MyIcons::add(MyColors::text_always_white()));
    add->setToolTip(QStringLiteral("افزودن ویژگی"));
    connect(add, &QToolButton::clicked, this, &ActivitySelectAttributes::askNewAttribute);
    // The bar outlives the drawings, so its search field keeps the keyboard as the rows change.
    bar_ = keep(new MyAppBar({.btns = {add},
                              .className = QStringLiteral("ActivitySelectAttributes"),
                              .edtControl = &search_,
                              .hintText = QStringLiteral("جستجو"),
                              .mChange = [this] { filter(); },
                              .title = QStringLiteral("ویژگی کالا")}));
    refresh();
}

QString ActivitySelectAttributes::valuesText(qint64 attributeId)
{
    QStringList names;
    for (const SKU_Value_i& value : SKU_Value::ofAttribute(attributeId))
        names.append(value.NAME);
    return names.join(QStringLiteral(" - "));
}

void ActivitySelectAttributes::load()
{
    arrayAll_.clear();
    for (const SKU_Attribute_i& attribute : SKU_Attribute::all())
        arrayAll_.append({.id = attribute.ID, .name = attribute.NAME, .values = valuesText(attribute.ID)});
    shown_ = arrayAll_;
}

void ActivitySelectAttributes::filter()
{
    shown_.clear();
    for (const Row& row : std::as_const(arrayAll_)) {
        if (search_.isEmpty() || row.name.contains(search_, Qt::CaseSensitive))
            shown_.append(row);
    }
    draw();
}

void ActivitySelectAttributes::toggle(qint64 id)
{
    if (selected_.contains(id))
        selected_.removeOne(id);
    else
        selected_.append(id);
    draw();
}

QString ActivitySelectAttributes::applyCaption() const
{
    return QStringLiteral("اعمال موارد انتخابی") + QStringLiteral(" (") + QString::number(selected_.size())
        + QStringLiteral(" مورد)");
}

void ActivitySelectAttributes::apply()
{
    const QList<qint64> chosen = selected_;
    const Callback callback = callback_;
    MyNavi::navi()->closePage(this);
    if (callback)
        callback(chosen);
}

void ActivitySelectAttributes::askNewAttribute()
{
    MyPopup::dialogAlert(QStringLiteral("نوع ویژگی"),
                         {.desc = QStringLiteral("برای ویژگیهایی که از نوع رنگ میباشد گزینه رنگ را انتخاب کنید. مثل رنگ "
                                                 "بدنه، رنگ حاشیه و ...\nبرای سایر ویژگیها مثل سایز، حجم و ... گزینه دوم را "
                                                 "انتخاب کنید."),
                          .no = QStringLiteral("سایر موارد"),
                          .no_work = guarded([this] { openForm(0, false); }),
                          .title_icon = MyIcons::palette(MyColors::text_always_white(), 20),
                          .yes = QStringLiteral("رنگ"),
                          .yes_work = guarded([this] { openForm(0, true); })});
}

void ActivitySelectAttributes::openForm(qint64 id, bool colour)
{
    // Back from the form, saved or not, every row shows again.
    if (const auto& role = MyNavi::knownPages().addOrEditAttribute)
        Common::openActivity(role(id, colour), guarded([this] { refresh(); }));
}

QWidget* ActivitySelectAttributes::frame()
{
    QList<QWidget*> parts;
    if (shown_.isEmpty())
        parts.append(Common::emptyUi());
    for (const Row& row : std::as_const(shown_))
        parts.append(rowWidget(row));
    auto* space = new QWidget;
    space->setFixedHeight(80);
    parts.append(space);
    return ProductUi::scrollFrame(this, bar_, parts,
                                  ProductUi::applyFooter([this] { apply(); }, applyCaption(),
                                                         MyIcons::check(MyColors::text_always_white(), 20)));
}

QWidget* ActivitySelectAttributes::rowWidget(const Row& row)
{
    const qint64 id = row.id;
    const bool ticked = selected_.contains(id);
    auto* widget = new TapRow([this, id] { toggle(id); });
    widget->setObjectName(QStringLiteral("attribute_%1").arg(id));
    widget->setStyleSheet(QStringLiteral("#attribute_%1{background:%2;border-radius:10px;}")
                              .arg(id)
                              .arg(ticked ? MyColors::bg_gray().name() : MyColors::bg_white().name()));
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(8, 6, 8, 6);
    auto* box = new MyCheckBox(ticked, [this, id](bool on) {
        if (on != selected_.contains(id))
            toggle(id);
    });
    line->addWidget(box);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const std::optional<QColor> ink = ticked ? std::optional<QColor>(MyColors::red()) : std::nullopt;
    auto* name = new MyText(row.name, {.bold = true, .color = ink, .height = 0});
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* values = new MyText(row.values, {.color = ink.value_or(MyColors::text_gray()), .height = 0, .size = 13});
    values->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    texts->addWidget(values);
    line->addLayout(texts, 1);
    line->addWidget(new MyBtn([this, id] { openForm(id, false); }, QStringLiteral("ویرایش"),
                              {.icon = MyIcons::edit(MyColors::text_black(), 18), .key = QStringLiteral("editAttribute"),
                               .type = 6}));
    auto* outer = new QWidget;
    auto* margin = new QVBoxLayout(outer);
    margin->setContentsMargins(10, 3, 10, 3);
    margin->addWidget(widget);
    return outer;
}
