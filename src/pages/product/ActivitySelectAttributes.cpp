/*
 * Lets the user tick attributes and hands the ticked identifiers to a callback. The ticks are kept
 * in selected_, apart from the rows, so reading the attributes again or searching leaves them as
 * they are. buildRow and applyCaption derive what they show from that list, toggle changes it, and
 * apply closes the page and passes it on. New and existing attributes are edited in a form found
 * through MyNavi::knownPages(), and the page refreshes when that form is done.
 */
#include "pages/product/ActivitySelectAttributes.h"

#include <QVBoxLayout>

#include "core/Common.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/pickers/PickerParts.h"
#include "pages/product/ProductUi.h"
#include "pages/record/TapRow.h"

ActivitySelectAttributes::ActivitySelectAttributes(Callback callback, QList<qint64> selectedVariableArray,
                                                   QWidget* parent)
    : RowsPage({.id = &Row::id,
                .matches = [](const Row& row, const QString& text) { return row.name.contains(text, Qt::CaseSensitive); },
                .readShowsAll = true},
               pageOptions(this), parent)
    , callback_(std::move(callback))
    , selected_(std::move(selectedVariableArray))
{
    refresh();
}

// Runs while the base class is still being initialised, so page may only be stored here, not used.
// The button's lambda first touches it when pressed, by which time the page is complete.
ListPageOptions ActivitySelectAttributes::pageOptions(ActivitySelectAttributes* page)
{
    return {.bar = {.btns = {PickerParts::barButton(MyIcons::add(MyColors::text_always_white()), QStringLiteral("افزودن ویژگی"),
                                                    QStringLiteral("addAttribute"), [page] { page->askNewAttribute(); })},
                    .className = QStringLiteral("ActivitySelectAttributes"),
                    .hintText = QStringLiteral("جستجو"),
                    .title = QStringLiteral("ویژگی کالا")}};
}

// Reads the values anew at each call. Values named S, M and L give "S - M - L"; an attribute
// without values gives an empty text.
QString ActivitySelectAttributes::valuesText(qint64 attributeId)
{
    QStringList names;
    for (const SKU_Value_i& value : SKU_Value::ofAttribute(attributeId))
        names.append(value.NAME);
    return names.join(QStringLiteral(" - "));
}

void ActivitySelectAttributes::load()
{
    QList<Row> read;
    for (const SKU_Attribute_i& attribute : SKU_Attribute::all())
        read.append({.id = attribute.ID, .name = attribute.NAME, .values = valuesText(attribute.ID)});
    rowsModel()->setRows(std::move(read));
}

// A newly ticked identifier goes to the end, which keeps the order of ticking: with 3 and 5
// ticked, unticking 3 and ticking it again leaves 5, 3.
void ActivitySelectAttributes::toggle(qint64 id)
{
    if (selected_.contains(id))
        selected_.removeOne(id);
    else
        selected_.append(id);
    // The rows' colours and the count in the footer's caption both come from selected_, so both
    // are brought up to date.
    rowsModel()->refresh();
    draw();
}

// Counts the ticks themselves, not the rows in view: two ticked attributes give 2 even while a
// search hides one of them.
QString ActivitySelectAttributes::applyCaption() const
{
    return QStringLiteral("اعمال موارد انتخابی") + QStringLiteral(" (") + QString::number(selected_.size())
        + QStringLiteral(" مورد)");
}

void ActivitySelectAttributes::apply()
{
    // The list and the callback are copied before closePage, since closing may end the page's life
    // and its members with it. Nothing after that call touches the page. An empty choice is handed
    // over like any other.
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

QWidget* ActivitySelectAttributes::footer()
{
    return ProductUi::applyFooter([this] { apply(); }, applyCaption(), MyIcons::check(MyColors::text_always_white(), 20));
}

QWidget* ActivitySelectAttributes::buildRow(const Row& row)
{
    // The identifier is copied for the lambdas below, which outlive the reference to the row.
    const qint64 id = row.id;
    const bool ticked = selected_.contains(id);
    auto* widget = new TapRow([this, id] { toggle(id); });
    widget->setObjectName(QStringLiteral("attribute_%1").arg(id));
    // The selector names this one widget, so the background isn't inherited by the labels and
    // buttons inside it.
    widget->setStyleSheet(QStringLiteral("#attribute_%1{background:%2;border-radius:10px;}")
                              .arg(id)
                              .arg(ticked ? MyColors::bg_gray().name() : MyColors::bg_white().name()));
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(8, 6, 8, 6);
    // Acts only when the box's new state differs from selected_. If the box reports "on" for an
    // identifier already in the list, a plain toggle would wrongly remove it.
    auto* box = new MyCheckBox(ticked, [this, id](bool on) {
        if (on != selected_.contains(id))
            toggle(id);
    });
    line->addWidget(box);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Without a tick the name is given no colour of its own, while the values line falls back to
    // grey.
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
    // The outer widget carries the gap between rows; margins on the inner one would lie within its
    // coloured ground.
    auto* outer = new QWidget;
    auto* margin = new QVBoxLayout(outer);
    margin->setContentsMargins(10, 3, 10, 3);
    margin->addWidget(widget);
    return outer;
}
