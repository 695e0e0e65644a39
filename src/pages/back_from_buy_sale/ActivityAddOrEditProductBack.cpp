/*
 * Builds the form for a return and writes it through BackBuySellSave. The constructor settles the
 * parties and the direction first, from its arguments or from the stored row, because the line
 * editor, the right check and the titles depend on them. The input widgets are created once and
 * reused by frame(), while the party fields are rebuilt at each draw from buyer_ and seller_.
 * save() checks the right, the party and the counts in that order, then stores record() together
 * with the editor's lines; saved() stores the picture, closes the page and reports the change.
 */
#include "pages/back_from_buy_sale/ActivityAddOrEditProductBack.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Tables.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/BackBuySellSave.h"
#include "data/invoice/InvoiceLines.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "pages/list_maker/ListMaker.h"

namespace {

const QString kPersonTable = QStringLiteral("person");

// Tells the counts apart in one unit: a line counted in the sub-unit against one in the
// main unit.
double inSubUnits(double count, bool isSub, double zarib)
{
    // A main unit holds `zarib` sub-units: with zarib 12, 2 main units become 24, while 24 already
    // in sub-units stay 24. A zarib of 0 means there is no factor to apply, and multiplying by it
    // would turn the count into 0.
    return isSub || zarib == 0 ? count : count * zarib;
}

} // namespace

ActivityAddOrEditProductBack::ActivityAddOrEditProductBack(qint64 buyerId, qint64 sellerId, qint64 backBuySellId,
                                                           QWidget* parent)
    : Activity(parent)
    , isEdit_(backBuySellId > 0)
    , buyer_(buyerId)
    , seller_(sellerId)
    , id_(backBuySellId)
    , isBackFromSell_(sellerId == -1)
{
    QString date = MyDate::currentDateTime();
    QString invoiceInfo;
    QString info;
    // For a saved return the stored row wins over the ids passed in, so a caller may open it by id
    // alone. A seller of -1 marks a return from a customer here, just as in the initializer list.
    if (isEdit_) {
        const BackBuySell_i row = BackBuySell::getInstance(id_);
        buyer_ = row.BUYER_ID;
        seller_ = row.SELLER_ID;
        isBackFromSell_ = row.SELLER_ID == -1;
        date = row.DATE_TIME;
        invoiceInfo = row.INVOICE_INFO;
        info = row.INFO;
    }
    // Created after the stored row is read, since the parties and the type are fixed at this
    // point; a later change of party has to be passed on to the editor's state by hand.
    editor_ = keep(new ListMaker({.buyer_id = buyer_, .seller_id = seller_, .type = isBackFromSell_ ? 5 : 4}));
    date_ = keep(new MyDateView(date, QStringLiteral("تاریخ"), {.key = QStringLiteral("backDate")}));
    invoiceInfo_ = keep(new MyEditText(invoiceInfo, {.key = QStringLiteral("backInvoiceInfo"),
                                                     .labelText = QStringLiteral("شرح فاکتور"),
                                                     .max_lenght = 1000,
                                                     .prefixIconData = MyIcons::info(MyColors::text_gray())}));
    info_ = keep(new MyEditText(info, {.key = QStringLiteral("backInfo"),
                                       .labelText = QStringLiteral("اطلاعات بیشتر"),
                                       .max_lenght = 1000,
                                       .prefixIconData = MyIcons::textSnippet(MyColors::text_gray())}));
    img_ = keep(new MyImageView(Img::imagePath(BackBuySell::preImageName, id_), {.edit_mode = true, .size = 100}));
    if (isEdit_)
        loadLines();
    // Whoever opened it, a page without its right closes as soon as it stands on the stack.
    if (denied()) {
        // Deferred to the event loop because the page is still under construction and cannot be
        // the current page yet. The check against currentPage() keeps the close from hitting
        // another page if this one is not on top when the timer fires. Using `this` as context
        // drops the call if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (MyNavi::navi() != nullptr && MyNavi::navi()->currentPage() == this)
                Common::closeNoPermission();
        });
    }
    refresh();
}

bool ActivityAddOrEditProductBack::denied() const
{
    // A new return is checked with id 0, even if the constructor was given a negative id.
    return BackBuySellSave::denied(isEdit_ ? id_ : 0, isBackFromSell_);
}

void ActivityAddOrEditProductBack::loadLines()
{
    editor_->state().load(InvoiceLines::ofReturn(id_, isBackFromSell_), false);
}

QWidget* ActivityAddOrEditProductBack::frame()
{
    auto* gap = new QWidget;
    gap->setFixedHeight(20);
    // The party fields are made inside this call, so a draw() after a pick shows the new person,
    // whereas the kept fields hold on to what the user has typed.
    return MyScaffold::getAddEditUi([this] { save(); },
                                    {partyField(true), partyField(false), editor_, gap, date_, invoiceInfo_, info_}, this,
                                    isEdit_ ? QStringLiteral("ویرایش برگشت کالا") : QStringLiteral("افزودن برگشت کالا"),
                                    {.img = img_, .key = QStringLiteral("backEntry")});
}

QWidget* ActivityAddOrEditProductBack::partyField(bool buyer)
{
    // One builder serves both parties. The field is read-only, so its icon and a tap on it both
    // lead to choosePerson(), which decides whether this side may be changed.
    const qint64 id = buyer ? buyer_ : seller_;
    auto* icon = new MyIconButtonSmall([this, buyer] { choosePerson(buyer); }, MyIcons::person(MyColors::text_gray(), 22));
    return new MyEditText(Person::getName(id), {.alwaysShowClearBtn = false,
                                                .autoFocus = false,
                                                .key = buyer ? QStringLiteral("backBuyer") : QStringLiteral("backSeller"),
                                                .labelText = buyer ? QStringLiteral("خریدار") : QStringLiteral("فروشنده"),
                                                .left_icons = QList<QAbstractButton*>{icon},
                                                .onTap = [this, buyer] { choosePerson(buyer); },
                                                .prefixIconAsWidget = Tables::getCircleImage(kPersonTable, id),
                                                .readOnly = true});
}

void ActivityAddOrEditProductBack::choosePerson(bool buyer)
{
    // Only the party that is not the business, and only before the return is saved.
    if (isEdit_ || buyer != isBackFromSell_)
        return;
    // On a return from a customer isBackFromSell_ is true, so only the buyer's field gets this
    // far; on a return to a supplier only the seller's does.
    Common::openActivity(MyNavi::knownPages().select({.kind = kPersonTable, .onPicked = guarded([this, buyer](const QList<qint64>& ids) {
                               // An empty pick leaves the present party as it was.
                               if (ids.isEmpty())
                                   return;
                               (buyer ? buyer_ : seller_) = ids.first();
                               (buyer ? editor_->state().buyer_id : editor_->state().seller_id) = ids.first();
                               draw();
                           })}));
}

double ActivityAddOrEditProductBack::getAllPrice() const
{
    QList<double> amounts;
    for (const auto& line : editor_->state().rows) {
        // Removed lines stay in `rows` with a flag, so they have to be skipped: 2 × 50 plus a
        // removed 1 × 30 gives 100, not 130.
        if (!line->is_remove)
            amounts << line->fee * line->count;
    }
    return Common::sum(amounts);
}

bool ActivityAddOrEditProductBack::checkInventorys() const
{
    for (const auto& line : editor_->state().rows) {
        // A line with back_attach_id 0 has no invoice line to be measured against, so its count is
        // not limited here.
        if (line->is_remove || line->back_attach_id == 0)
            continue;
        const InOut_i sold = InOut::getInstance(line->back_attach_id);
        const double zarib = Product::getZarib(line->product_id);
        // The larger of INPUT and OUTPUT is taken so that the same code serves purchases and
        // sales.
        const double invoiceCount = inSubUnits(std::max(sold.INPUT, sold.OUTPUT), sold.IS_SUB == 1, zarib);
        // Both counts are brought to sub-units before comparing, as the two lines may use
        // different units. With zarib 12 and 2 main units on the invoice the limit is 24:
        // returning 24 sub-units passes, 25 is refused. The first line over its limit ends the
        // check, so one message is shown at a time.
        if (inSubUnits(line->count, line->isSub, zarib) > invoiceCount) {
            QString text = isBackFromSell_ ? S::back_count_large_then_sell() : S::back_count_large_then_buy();
            MyPopup::message(S::attention(), {.desc = text.replace(u'#', line->name)});
            return false;
        }
    }
    return true;
}

void ActivityAddOrEditProductBack::save()
{
    // A second Ctrl+S queued behind the first would write the return twice.
    if (saving_)
        return;
    // Checked again at saving, since save() is public and can be called before the deferred close
    // has run.
    if (denied()) {
        Access::noPermissionPopup();
        return;
    }
    // The business side does not count as a chosen party: on a return from a customer seller_ is
    // -1, so a missing buyer leaves both ids at 0 or below.
    if (buyer_ <= 0 && seller_ <= 0) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("شخص انتخاب نشده است.")});
        return;
    }
    if (!checkInventorys())
        return;
    saving_ = true;
    const ListRows& lines = editor_->state().rows;
    const SaveResult stored = isEdit_ ? BackBuySellSave::update(record(), lines) : BackBuySellSave::insert(record(), lines);
    // Released before the result is examined, so that after a failure the form stays open and can
    // be saved again.
    saving_ = false;
    if (!stored.ok()) {
        MyPopup::message(stored.title, {.desc = stored.text});
        return;
    }
    // An insert yields the new row's id, which saved() needs for naming the picture and reporting
    // the change.
    id_ = stored.id;
    saved();
}

BackBuySell_i ActivityAddOrEditProductBack::record() const
{
    // AMOUNT is computed from the lines at this moment, so it agrees with the rows passed to the
    // saver in the same call.
    return {.ID = id_,
            .BUYER_ID = buyer_,
            .SELLER_ID = seller_,
            .AMOUNT = getAllPrice(),
            .INVOICE_INFO = invoiceInfo_->text(),
            .INFO = info_->text(),
            .DATE_TIME = date_->text()};
}

void ActivityAddOrEditProductBack::saved()
{
    // Done before closing, because the picked image is read from a widget of this page.
    Img::saveImage(img_->pick(), BackBuySell::preImageName, id_);
    // Copied to locals so that nothing below closePage() depends on the page's members.
    const qint64 id = id_;
    const bool wasEdit = isEdit_;
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    if (wasEdit)
        Tables::mustUpdateAll();
    else
        Tables::showChangePopup(BackBuySell::TABLE, id);
}
