/*
 * Edits one service or invoice-cost line of a document in a popup. Both openers lead to open(),
 * which takes the given line or has the document make one, and the constructor then fills the
 * fields from that line. From there the line is the working copy: changed() and the tax box end in
 * calculateRowSum(), which writes the fields back into the line and shows its sum. save()
 * therefore copies nothing and only commits.
 */
#include "pages/list_maker/ServiceLinePopup.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/PriceSave.h"
#include "data/product/Service.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/product/ProductUi.h"

namespace {

const QString kPrice = QStringLiteral("price");

} // namespace

ServiceLinePopup* ServiceLinePopup::openService(LineDocument& document, std::shared_ptr<ListStruct> line, qint64 serviceId)
{
    // The id counts only when no line is given; with a line, open() works from the ids the line
    // itself carries.
    return open(document, std::move(line), true, serviceId);
}

ServiceLinePopup* ServiceLinePopup::openInvoiceCost(LineDocument& document, qint64 invoiceCostId, std::shared_ptr<ListStruct> line)
{
    return open(document, std::move(line), false, invoiceCostId);
}

ServiceLinePopup* ServiceLinePopup::open(LineDocument& document, std::shared_ptr<ListStruct> line, bool service, qint64 id)
{
    // This must be settled before the next block fills in the pointer, or a new line would pass
    // for an existing one.
    const bool isNew = line == nullptr;
    bool hasTax = false;
    if (isNew) {
        line = document.lineFor({.id = id, .type = service ? QStringLiteral("service") : QStringLiteral("invoice_cost")});
        // Callers must be ready for a null popup: without a line there is nothing to edit and no
        // window is shown.
        if (line == nullptr)
            return nullptr;
        // A new service line starts without tax; the box adds the service's rate.
        hasTax = line->tax > 0;
        // The rate has to be read before this reset, because hasTax decides whether the tax box is
        // offered at all.
        line->tax = 0;
    } else if (service) {
        // An existing line may hold tax 0 just because its box was left unticked, so the service
        // is asked for its rate instead of the line.
        hasTax = Service::getTax(line->service_id) > 0;
    }
    auto* popup = new ServiceLinePopup(document, std::move(line), isNew, service, hasTax);
    popup->present();
    return popup;
}

ServiceLinePopup::ServiceLinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew, bool service,
                                   bool serviceHasTax)
    : LinePopup(document, std::move(line), isNew)
    , service_(service)
    , serviceHasTax_(serviceHasTax)
{
    // The parameter of the same name was handed on to the base with std::move, so the row is read
    // through this->line().
    const ListStruct& row = *this->line();
    const ListMakerState& state = document;
    const QString itemTable = service_ ? QStringLiteral("service") : QStringLiteral("invoice_cost");
    const qint64 itemId = service_ ? row.service_id : row.invoice_cost_id;
    QList<QAbstractButton*> view;
    if (QAbstractButton* button = viewButton(itemTable, itemId, QStringLiteral("مشاهده")))
        view << button;
    auto* title = new MyEditText(row.name, {.alwaysShowClearBtn = false,
                                            .autoFocus = false,
                                            .key = QStringLiteral("title"),
                                            .labelText = service_ ? QStringLiteral("عنوان خدمت") : QStringLiteral("عنوان هزینه"),
                                            .left_icons = view,
                                            .readOnly = true,
                                            .textColor = MyColors::text_always_white()});
    column()->addWidget(title);

    const auto money = [](double value) { return Formater::formater(value); };
    count_ = field(row.unit.isEmpty() ? QStringLiteral("مقدار - تعداد") : row.unit, money(row.count),
                   {.key = QStringLiteral("count"), .numeric = true});
    // On a buy document or a cost line this field is not made and fixPrice_ stays null, which
    // calculateRowSum() has to allow for.
    if (service_ && !state.is_buy)
        fixPrice_ = field(QStringLiteral("هزینه تمام شده") + currencySuffix(), money(row.service_fix_price),
                          {.key = QStringLiteral("fixPrice"), .numeric = true});
    column()->addWidget(pair(count_, fixPrice_));

    fee_ = field(QStringLiteral("قیمت") + currencySuffix(), money(row.fee), {.key = QStringLiteral("fee"), .numeric = true});
    if (service_) {
        updatePrice_ = iconButton(MyIcons::update(MyColors::color_attention(), 22), QStringLiteral("بروزرسانی قیمت"), [this] {
            const double price = Test::tDouble(fee_->text());
            // When the write does not land, the button stays visible and the price still counts as
            // different, so the user can try again.
            if (!ProductUi::landed(PriceSave::write({.service_id = this->line()->service_id}, kPrice, price)))
                return;
            priceDiffers_ = false;
            updatePrice_->hide();
        });
        // Hidden until checkPrice() finds a difference.
        updatePrice_->hide();
        column()->addWidget(beside(fee_, updatePrice_));
    } else {
        column()->addWidget(fee_);
    }
    off_ = field(QStringLiteral("تخفیف") + currencySuffix(), money(row.off), {.key = QStringLiteral("off"), .numeric = true});
    column()->addWidget(off_);
    addText(Test::small(QStringLiteral("تخفیف بالا برای هر واحد وارد شود.")), 13);
    info_ = field(QStringLiteral("شرح در فاکتور"), row.invoice_info, {.key = QStringLiteral("info")});
    column()->addWidget(info_);
    if (service_ && state.haveTax && serviceHasTax_) {
        tax_ = new MyCheckBox(row.tax > 0, [this](bool applied) {
            // Ticking takes the service's rate at that moment and unticking sets 0; the sum must
            // follow at once, since no text field changed.
            this->line()->tax = applied ? Service::getTax(this->line()->service_id) : 0;
            calculateRowSum();
        }, {.title = QStringLiteral("این خدمت شامل مالیات و عوارض ارزش افزوده میباشد."), .color = MyColors::color_attention()});
        tax_->caption()->setColor(MyColors::text_always_white());
        column()->addWidget(tax_);
    }
    addSum();
    column()->addWidget(buttons(QStringLiteral("افزودن به لیست"), [this] { save(); }));
    // The opening price counts as already checked. A line at 90 whose service now costs 100 opens
    // without the update button, and typing 95 brings the button up.
    checkedFee_ = fee_->text();
    // The fields' numbers, as they show them, are the line's from now on.
    calculateRowSum();
}

void ServiceLinePopup::changed()
{
    // The price is checked when the price field changed, not at opening.
    if (fee_->text() != checkedFee_) {
        // Remembered before the check, so that edits to the count or discount do not look up the
        // catalogue price again.
        checkedFee_ = fee_->text();
        checkPrice();
    }
    calculateRowSum();
}

void ServiceLinePopup::checkPrice()
{
    // Cost lines have no catalogue price and no update button; going on would use a null
    // updatePrice_.
    if (!service_)
        return;
    const qint64 id = line()->service_id;
    // The flag records the difference even for a user who may not edit the service; only the
    // button depends on that right.
    priceDiffers_ = Service::getPrice(id, kPrice) != Test::tDouble(fee_->text());
    // Only a user who may edit the service changes its catalogue price.
    updatePrice_->setVisible(priceDiffers_ && !Access::isDeny(QStringLiteral("edit_service"), id));
}

void ServiceLinePopup::calculateRowSum()
{
    ListStruct& row = *line();
    row.fee = Test::tDouble(fee_->text());
    // Without the field the line keeps the cost price it already had.
    if (fixPrice_ != nullptr)
        row.service_fix_price = Test::tDouble(fixPrice_->text());
    row.count = Test::tDouble(count_->text());
    row.off = Test::tDouble(off_->text());
    row.invoice_info = info_->text();
    showRowSum();
}

void ServiceLinePopup::save()
{
    if (!refused())
        commit();
}
