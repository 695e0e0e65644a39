/*
 * Edits one line that has no catalogue item behind it. open() makes an empty line or takes the
 * given one, and the constructor fills the fields from it. Changes in watched fields arrive at
 * changed(), which copies all the fields into the line and refreshes the total. Saving repeats
 * that copy and then commits the line.
 */
#include "pages/list_maker/FreeLinePopup.h"

#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Formater.h"
#include "kit/MyEditText.h"
#include "pages/list_maker/LineDocument.h"

FreeLinePopup* FreeLinePopup::open(LineDocument& document, std::shared_ptr<ListStruct> line)
{
    const bool isNew = line == nullptr;
    auto* popup = new FreeLinePopup(document, isNew ? ListStruct::make() : std::move(line), isNew);
    popup->present();
    return popup;
}

FreeLinePopup::FreeLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew)
    : LinePopup(document, std::move(line), isNew)
{
    // The parameter of the same name was moved into the base class and is empty by now, so the
    // line is read through the inherited method.
    const ListStruct& row = *this->line();
    // A new line starts with blank number fields instead of the formatted defaults of its struct.
    const auto number = [isNew](double value) { return isNew ? QString() : Formater::formater(value); };
    // The title reaches the line with the other fields, or when the line is saved.
    title_ = field(QStringLiteral("عنوان"), row.name, {.key = QStringLiteral("title"), .watched = false});
    column()->addWidget(title_);
    count_ = field(QStringLiteral("مقدار - تعداد"), number(row.count), {.key = QStringLiteral("count"), .numeric = true});
    unit_ = field(QStringLiteral("واحد"), row.unit, {.key = QStringLiteral("unit")});
    column()->addWidget(pair(count_, unit_));
    const QString priceLabel = document.is_buy ? QStringLiteral("قیمت خرید") : QStringLiteral("قیمت فروش");
    fee_ = field(priceLabel + currencySuffix(), number(row.fee), {.key = QStringLiteral("fee"), .numeric = true});
    off_ = field(QStringLiteral("تخفیف") + currencySuffix(), number(row.off), {.key = QStringLiteral("off"), .numeric = true});
    column()->addWidget(pair(fee_, off_));
    info_ = field(QStringLiteral("شرح در فاکتور"), isNew ? QString() : row.invoice_info, {.key = QStringLiteral("info")});
    column()->addWidget(info_);
    addSum();

    column()->addWidget(buttons(QStringLiteral("افزودن ردیف به لیست"), [this] { save(); }));
    // The number of products selected in the document is shown below the button, and left out when
    // there are none.
    if (!document.selected_products.isEmpty())
        addText(Formater::formater_int(document.selected_products.size()));
}

void FreeLinePopup::changed()
{
    calculateRowSum();
}

void FreeLinePopup::calculateRowSum()
{
    ListStruct& row = *line();
    row.name = title_->text();
    row.unit = unit_->text();
    row.fee = Test::tDouble(fee_->text());
    row.count = Test::tDouble(count_->text());
    row.off = Test::tDouble(off_->text());
    row.invoice_info = info_->text();
    showRowSum();
}

void FreeLinePopup::save()
{
    // A refusal ends the save before the fields are copied or the line is committed.
    if (refused())
        return;
    // The copy is needed even if changed() ran before, because the title is not watched and an
    // edit of the title alone has not reached the line yet.
    calculateRowSum();
    commit();
}
