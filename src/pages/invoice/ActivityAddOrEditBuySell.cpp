/*
 * Builds the page that creates or edits a purchase or a sale. The constructor takes the parties
 * and lines from one of four sources, makes the input controls once and hands the lines to an
 * InvoiceDocument, which holds payments, cheques and totals and signals their changes. frame()
 * lays the same controls out for each drawing, and the payment rows, cheque chips and summary are
 * filled from the document. save() checks, optionally settles, stores, and closes the page once
 * the balances are done. A party id of -1 is the business itself, 0 is nobody chosen.
 */
#include "pages/invoice/ActivityAddOrEditBuySell.h"

#include <QApplication>
#include <QFrame>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DBHelper.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoiceLines.h"
#include "data/invoice/InvoiceSave.h"
#include "data/invoice/PreInvoice.h"
#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "data/order/Order.h"
#include "data/person/Person.h"
#include "data/product/Product.h"
#include "data/product/Service.h"
#include "data/utils/Img.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyEditTextOnPopup.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "kit/MyWrap.h"
#include "kit/NotchedBottomBar.h"
#include "pages/invoice/BuySellSettingsPopup.h"
#include "pages/invoice/InvoiceDocument.h"
#include "pages/invoice/SpeedPanel.h"
#include "pages/list_maker/ListMaker.h"

namespace {

// Page widths at which shapeFor() changes the layout. kWide is tested with >= for the speed panel
// but with > for the buttons in the bar, so a page exactly 700 wide can show the panel while its
// save buttons still stand in the body.
constexpr int kPartiesInHeader = 600;
constexpr int kWide = 700;
constexpr int kFundPictures = 450;
constexpr int kSaveButtonWidth = 150;

QWidget* gap(int height)
{
    auto* space = new QWidget;
    space->setFixedHeight(height);
    return space;
}

// Adding a part to the layout makes it a child of the box, so a control that lives through
// redraws, such as listMaker_, is moved out of its former drawing by being put in again.
QWidget* column(const QList<QWidget*>& parts, int spacing = 0)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* part : parts)
        layout->addWidget(part);
    return box;
}

QToolButton* iconButton(const QIcon& icon, const QString& tip, const QString& name, std::function<void()> action)
{
    auto* button = new MyIconButtonSmall(std::move(action), icon);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

// A control made by a drawing is told from inside itself: what it changes is drawn after.
void later(QObject* context, std::function<void()> work)
{
    // The call waits in the event queue of context and is dropped if that object is destroyed
    // first.
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

QString money(double value)
{
    return Formater::formaterBold(value) + u' ' + G::currency();
}

} // namespace

// The order of steps matters. The id must be final before the registration, lines and drafts use
// it, the open method must make the controls before keep() and makeDocument() touch them, and
// refresh() comes last because drawing reads the titles and the document.
ActivityAddOrEditBuySell::ActivityAddOrEditBuySell(const BuySellPageArgs& args, QWidget* parent)
    : Activity(parent)
    , buyer_id_(args.buyer_id)
    , seller_id_(args.seller_id)
    , buy_sell_id_(args.buy_sell_id)
{
    setObjectName(QStringLiteral("ActivityAddOrEditBuySell"));
    isEdit_ = buy_sell_id_ > 0;
    // A new invoice holds its identifier from now on: its lines, image and row use it.
    if (!isEdit_)
        buy_sell_id_ = InvoiceSave::newInvoiceId();
    registration_ = std::make_unique<OpenInvoiceEditors::Registration>(buy_sell_id_);

    // If several ids are given the first match wins: the invoice, then the pre-invoice, then the
    // order.
    if (isEdit_)
        openEdit();
    else if (args.pre_invoice_id > 0)
        openPreInvoice(args.pre_invoice_id);
    else if (args.order_id > 0)
        openOrder(args.order_id);
    else
        openNew();
    // A page that closes at once has no document and no drawing, which is why resizeEvent() and
    // save() test closing_ and the getters test for null.
    if (closing_) {
        closeAtOnce();
        return;
    }
    // These controls hold what the user has typed and are placed again by each frame(), so they
    // must outlive the drawing that shows them. On a purchase taxBox_ and edtTrakingCode_ are not
    // made and go in as null.
    for (QWidget* control : QList<QWidget*>{img_, listMaker_, edtDate_, invoiceNumber_, taxBox_, edtOff_, edtInvoiceInfo_,
                                            edtInfo_, edtTrakingCode_})
        keep(control);

    makeDocument();
    // An invoice without payments, new or edited, starts with one empty row to type into.
    if (document_->payments().isEmpty())
        addPayAsDraft(0);
    buyerTitle_ = Person::getNameByDebit(buyer_id_);
    sellerTitle_ = Person::getNameByDebit(seller_id_);
    // selectedBuyerId is static and so not tied to this page: it is set on opening as well as in
    // setParty().
    ListMakerState::selectedBuyerId = buyer_id_;
    refresh();
}

ActivityAddOrEditBuySell::~ActivityAddOrEditBuySell() = default;

// ---- opening ----

void ActivityAddOrEditBuySell::openEdit()
{
    const Buy_Sell_i invoice = Buy_Sell::getInstance(buy_sell_id_);
    // The stored parties replace those passed in the arguments, and a buyer of -1 marks a
    // purchase.
    buyer_id_ = invoice.BUYER_ID;
    seller_id_ = invoice.SELLER_ID;
    isBuy_ = buyer_id_ == -1;
    // A missing invoice reads as parties 0: nothing to edit.
    if (!isBuy_ && seller_id_ != -1) {
        closing_ = true;
        return;
    }
    // A percent above 0 decides the mode: OFF_PERCENT 15 gives percent mode with 15 in the field,
    // while OFF_PERCENT 0 and OFF 20000 give amount mode with 20000. This and the tax flag are set
    // before makeControls(), which reads both.
    offIsPercent_ = invoice.OFF_PERCENT > 0 ? 1 : 0;
    const QString off = Formater::formater(offIsPercent_ == 1 ? invoice.OFF_PERCENT : invoice.OFF);
    invoiceHaveTax_ = invoice.HAVE_TAX == 1 ? 1 : 0;
    makeControls(invoice.DATE_TIME, off, invoice.INVOICE_INFO, invoice.INFO, invoice.TRACKING_CODE);
    invoiceNumber_->setValue(QString::number(invoice.INVOICE_NUMBER));
    loadLines(InvoiceLines::fromRecords(buy_sell_id_, isBuy_));
    // The document works on drafts, so they have to be made before makeDocument() loads them.
    InvoiceDrafts::copyFromRecords(buy_sell_id_);
}

void ActivityAddOrEditBuySell::openPreInvoice(qint64 preInvoiceId)
{
    const PreInvoice_i preInvoice = PreInvoice::getInstance(preInvoiceId);
    // The business takes the seller's side, so a pre-invoice turns into a sale, numbered as a new
    // one.
    buyer_id_ = preInvoice.PERSON_ID;
    seller_id_ = -1;
    invoiceHaveTax_ = preInvoice.HAVE_TAX ? 1 : 0;
    makeControls(QString(), QString(), QString(), preInvoice.INFO, QString());
    invoiceNumber_->setValue(QString::number(Buy_Sell::getNextInvoiceNumber()));
    // If decoding fails, the message is queued, because the constructor is still running, and
    // appears once control is back in the event loop. The rows that did come out are loaded either
    // way.
    const ListDecoded lines = ListStruct::decode(preInvoice.CONTENT);
    if (!lines.ok())
        later(this, [] { MyPopup::message(S::attention(), {.desc = QStringLiteral("اقلام پیش فاکتور قابل خواندن نیست.")}); });
    loadLines(lines.rows);
}

void ActivityAddOrEditBuySell::openOrder(qint64 orderId)
{
    const Order_i order = Order::getInstance(orderId);
    // Unlike a pre-invoice, an order passes on no tax flag and no note: invoiceHaveTax_ keeps its
    // starting value and the text fields begin empty.
    buyer_id_ = order.PERSON_ID;
    seller_id_ = -1;
    makeControls(QString(), QString(), QString(), QString(), QString());
    invoiceNumber_->setValue(QString::number(Buy_Sell::getNextInvoiceNumber()));
    ListDecoded lines = ListStruct::decode(order.CONTENT);
    if (!lines.ok())
        later(this, [] { MyPopup::message(S::attention(), {.desc = QStringLiteral("اقلام سفارش قابل خواندن نیست.")}); });
    // Works on the decoded rows in place, so it has to run before they are loaded into the list.
    InvoiceLines::renameItems(lines.rows);
    loadLines(lines.rows);
}

void ActivityAddOrEditBuySell::loadLines(const ListRows& rows)
{
    // The tax flag goes along with the rows, so invoiceHaveTax_ must be settled before this call.
    listMaker_->state().load(rows, invoiceHaveTax_ == 1);
}

void ActivityAddOrEditBuySell::makeDocument()
{
    // The document is built on the list's state, so the list must exist and be filled first. The
    // signals are connected before load(), so they can reach the draw methods before there is a
    // drawing; those methods therefore test their widgets for null.
    document_ = new InvoiceDocument(listMaker_->state(), parties(), this);
    connect(document_, &InvoiceDocument::paymentsChanged, this, &ActivityAddOrEditBuySell::drawPayRows);
    connect(document_, &InvoiceDocument::chequesChanged, this, &ActivityAddOrEditBuySell::drawCheques);
    connect(document_, &InvoiceDocument::totalsChanged, this, &ActivityAddOrEditBuySell::updateBottomString);
    load();
}

double ActivityAddOrEditBuySell::typedDiscount() const
{
    return edtOff_ != nullptr ? Test::tDouble(edtOff_->text()) : 0;
}

void ActivityAddOrEditBuySell::openNew()
{
    // One side has to be the business: buyer -1 gives a purchase, seller -1 a sale, and with
    // neither the page closes.
    isBuy_ = buyer_id_ == -1;
    if (!isBuy_ && seller_id_ != -1) {
        closing_ = true;
        return;
    }
    // A sale opened without a buyer falls back to the default buyer from the settings; a purchase
    // has no such default.
    if (!isBuy_ && buyer_id_ == 0)
        buyer_id_ = Test::tInt(MyPreferences::getString(BuySellSettingsPopup::defBuyerPref()));
    makeControls(QString(), QString(), QString(), QString(), QString());
    // A number is proposed for sales alone, just as passesChecks() tests it for sales alone; on a
    // purchase the field starts empty.
    if (!isBuy_)
        invoiceNumber_->setValue(QString::number(Buy_Sell::getNextInvoiceNumber()));
}

void ActivityAddOrEditBuySell::makeControls(const QString& date, const QString& off, const QString& invoiceInfo,
                                            const QString& info, const QString& trackingCode)
{
    // The caller must have settled the parties, isBuy_, the tax flag and the discount mode, as the
    // controls are made from them. The list's type is 1 for a purchase and 2 for a sale.
    listMaker_ = new ListMaker({.buyer_id = buyer_id_,
                                .seller_id = seller_id_,
                                .type = isBuy_ ? 1 : 2});
    // A new invoice has no picture on the server to fetch yet.
    img_ = new MyImageView(isEdit_ ? Img::imagePath(Buy_Sell::preImageName, buy_sell_id_) : QStringLiteral("f"),
                           {.edit_mode = true, .size = 100});
    const QString dateLabel = isBuy_ ? QStringLiteral("تاریخ خرید") : QStringLiteral("تاریخ فروش");
    edtDate_ = new MyDateView(date, dateLabel, {.key = QStringLiteral("invoiceDate"), .returnAsPlainText = true});
    invoiceNumber_ = new MyEditTextOnPopup(QString(), QStringLiteral("شماره فاکتور: "));
    invoiceNumber_->setObjectName(QStringLiteral("invoiceNumber"));
    if (!isBuy_) {
        taxBox_ = new MyCheckBox(invoiceHaveTax_ == 1, [this](bool on) { setTax(on); },
                                 {.title = Test::small(QStringLiteral("شامل مالیات"))});
        taxBox_->setObjectName(QStringLiteral("invoiceTax"));
    }
    // The text is set apart from making the field because flipOffMode() shares makeOffField() and
    // wants an empty one. document_ is still null at this point, which the field's onChanged
    // allows for.
    makeOffField();
    edtOff_->setText(off);
    edtInvoiceInfo_ = new MyEditText(invoiceInfo, {.autoFocus = false,
                                                   .key = QStringLiteral("invoiceInfo"),
                                                   .labelText = QStringLiteral("شرح فاکتور"),
                                                   .max_lenght = 2000,
                                                   .prefixIconData = MyIcons::info(Qt::black)});
    edtInfo_ = new MyEditText(info, {.autoFocus = false,
                                     .key = QStringLiteral("info"),
                                     .labelText = QStringLiteral("اطلاعات بیشتر"),
                                     .max_lenght = 2000,
                                     .prefixIconData = MyIcons::textSnippet(Qt::black)});
    if (!isBuy_) {
        edtTrakingCode_ = new MyEditText(trackingCode, {.autoFocus = false,
                                                        .key = QStringLiteral("trackingCode"),
                                                        .labelText = QStringLiteral("کد رهگیری مرسوله"),
                                                        .max_lenght = 64,
                                                        .prefixIconData = MyIcons::textSnippet(Qt::black)});
    }
}

void ActivityAddOrEditBuySell::makeOffField()
{
    // The button shows the mode it leads to, not the current one: in percent mode it offers "123".
    // The length limit follows the mode, as five characters hold a percent such as 12.75. The
    // click is queued because the button sits inside the field that flipOffMode() throws away.
    const bool percent = offIsPercent_ == 1;
    auto* mode = iconButton(percent ? MyIcons::numbers(Qt::black, 20) : MyIcons::percent(Qt::black, 20),
                            percent ? QStringLiteral("123") : QStringLiteral("%"), QStringLiteral("offMode"),
                            [this] { later(this, [this] { flipOffMode(); }); });
    edtOff_ = new MyEditText(QString(), {.autoFocus = false,
                                         .isPrice = true,
                                         .key = QStringLiteral("invoiceOff"),
                                         .labelText = percent ? QStringLiteral("درصد تخفیف کلی") : QStringLiteral("مبلغ تخفیف کلی"),
                                         .left_icons = {mode},
                                         .max_lenght = percent ? 5 : 20,
                                         .onChanged =
                                             [this](const QString& text) {
                                                 if (document_ != nullptr)
                                                     document_->setDiscount(Test::tDouble(text), offIsPercent_ == 1);
                                             },
                                         .prefixIconData = MyIcons::sale_tag(Qt::black)});
}

void ActivityAddOrEditBuySell::closeAtOnce()
{
    // Nothing to show: the page leaves the stack as soon as its opener has put it there.
    later(this, [this] {
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(this);
    });
}

// ---- state read by the other parts ----

bool ActivityAddOrEditBuySell::denied() const
{
    // The two flags make up the name of the right: add_buy, add_sell, edit_buy or edit_sell. A new
    // invoice is asked about with id 0, although buy_sell_id_ already holds its future id, as
    // nothing is stored under that id yet.
    const QString right = QString(isEdit_ ? QStringLiteral("edit_") : QStringLiteral("add_"))
        + (isBuy_ ? QStringLiteral("buy") : QStringLiteral("sell"));
    return Access::isDeny(right, isEdit_ ? buy_sell_id_ : 0);
}

QString ActivityAddOrEditBuySell::invoiceNumber() const
{
    return invoiceNumber_ != nullptr ? invoiceNumber_->value() : QString();
}

QString ActivityAddOrEditBuySell::title() const
{
    if (isEdit_)
        return isBuy_ ? QStringLiteral("ویرایش خرید") : QStringLiteral("ویرایش فروش");
    return isBuy_ ? QStringLiteral("خرید جدید") : QStringLiteral("فروش جدید");
}

double ActivityAddOrEditBuySell::totalSum() const
{
    // Until the document exists the sum reads as 0; the getters below follow the same rule with 0
    // or an empty list.
    return document_ != nullptr ? document_->total() : 0;
}

double ActivityAddOrEditBuySell::paySum() const
{
    return document_ != nullptr ? document_->paid() : 0;
}

double ActivityAddOrEditBuySell::chequeSum() const
{
    return document_ != nullptr ? document_->chequeSum() : 0;
}

qint64 ActivityAddOrEditBuySell::lastPayDraftId() const
{
    return document_ != nullptr ? document_->lastPayment() : 0;
}

const QList<DraftPayment>& ActivityAddOrEditBuySell::payments() const
{
    // The method returns a reference, so the empty list must outlive the call; a plain local one
    // would leave the caller with a dangling reference.
    static const QList<DraftPayment> none;
    return document_ != nullptr ? document_->payments() : none;
}

const QList<DraftCheque>& ActivityAddOrEditBuySell::cheques() const
{
    static const QList<DraftCheque> none;
    return document_ != nullptr ? document_->cheques() : none;
}

QList<MyEditText*> ActivityAddOrEditBuySell::payAmountFields() const
{
    QList<MyEditText*> fields;
    // The pointers turn null when their fields are deleted, so fields that went away with an
    // earlier drawing are skipped.
    for (const QPointer<MyEditText>& field : payFields_) {
        if (field != nullptr)
            fields.append(field);
    }
    return fields;
}

MyText* ActivityAddOrEditBuySell::summaryText() const
{
    return summary_;
}

MyBtn* ActivityAddOrEditBuySell::settleButton() const
{
    return settle_;
}

SpeedPanel* ActivityAddOrEditBuySell::speedPanel() const
{
    return panel_;
}

// ---- drawing ----

ActivityAddOrEditBuySell::Shape ActivityAddOrEditBuySell::shapeFor(int width) const
{
    // For example, width 1000 with the panel switched on puts the parties in the header and the
    // buttons in the bar, and gives the panel int(1000 / 5 / 70) = 2 grid columns; at 1050 they
    // become 3. Without the panel gridColumns stays 0, so it causes no redraw.
    const bool panel = width >= kWide && BuySellSettingsPopup::speedPanelOn();
    return {.partiesInHeader = width >= kPartiesInHeader,
            .buttonsInBar = width > kWide,
            .panel = panel,
            .gridColumns = panel ? int(width / 5.0 / 70.0) : 0,
            .fundPictures = width > kFundPictures};
}

void ActivityAddOrEditBuySell::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    if (closing_ || body()->current() == nullptr)
        return;
    // A redraw rebuilds the payment rows, including a field being typed in, so it is done just
    // when the shape changes. Going from 800 to 810 merely resizes the picture and the panel.
    if (shapeFor(width()) != shape_)
        draw();
    else
        fitWidths();
}

void ActivityAddOrEditBuySell::fitWidths()
{
    const int w = width();
    if (img_ != nullptr) {
        // The picture takes a quarter of the page up to 100: width 320 gives 80, widths from 400
        // on give 100.
        const int side = std::min(w / 4, 100);
        img_->setFixedSize(side, side);
    }
    // The panel takes a fifth of the page less 2, but at least 200: width 700 gives 138 and is
    // raised to 200, while 1500 gives 298.
    if (panel_ != nullptr)
        panel_->setFixedWidth(std::max(w / 5 - 2, 200));
}

QWidget* ActivityAddOrEditBuySell::frame()
{
    // shape_ comes first because the parts built below read it. panel_ and payFields_ still refer
    // to the former drawing and are cleared, so that fitWidths() and payAmountFields() don't work
    // on its widgets.
    shape_ = shapeFor(width());
    showSpeedPanel_ = shape_.panel;
    panel_ = nullptr;
    payFields_.clear();

    // The party fields and the save buttons have one place in each shape: when the header or the
    // bar takes them, an empty gap stands here instead.
    QWidget* body = column({header(), gap(20), shape_.partiesInHeader ? gap(0) : partyFields(), listMaker_, gap(20),
                            paymentsBox(), otherBox(), gap(40), shape_.buttonsInBar ? gap(0) : saveButtons(), gap(150)});
    QWidget* side = nullptr;
    if (shape_.panel) {
        panel_ = new SpeedPanel({.columns = shape_.gridColumns,
                                 .onTap = [this](qint64 id) { tapSpeedProduct(id); },
                                 .onClose = [this] { later(this, [this] { closeSpeedPanel(); }); },
                                 .onEdit = [this] { editSpeedPanel(); }});
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedWidth(1);
        side = new QWidget;
        auto* row = new QHBoxLayout(side);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(panel_);
        row->addWidget(divider);
    }
    auto* settings = iconButton(MyIcons::settings(MyColors::text_always_white()), QStringLiteral("تنظیمات"),
                                QStringLiteral("buySellSettings"), [this] { openSettings(); });
    QWidget* drawing = MyScaffold::getAddEditUi([this] { save(); }, {body}, this, title(),
                                                {.key = QStringLiteral("buySellForm"),
                                                 .onExit = [this] { askForClose(); },
                                                 .btns = {settings},
                                                 .side = side,
                                                 .bottom = bottomBar()});
    // These steps need the finished layout: the rows and chips go into containers made by
    // paymentsBox(), and the summary and settle button must exist before their text and visibility
    // are set.
    fitWidths();
    drawPayRows();
    drawCheques();
    updateBottomString();
    return drawing;
}

QWidget* ActivityAddOrEditBuySell::header()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(img_, 0, Qt::AlignTop);
    if (shape_.partiesInHeader)
        row->addWidget(partyFields(), 1, Qt::AlignTop);
    else
        row->addStretch(1);
    row->addWidget(dateBox(), 0, Qt::AlignTop);
    return box;
}

QWidget* ActivityAddOrEditBuySell::partyFields()
{
    return column({partyField(true), partyField(false)}, 8);
}

QWidget* ActivityAddOrEditBuySell::partyField(bool buyer)
{
    const qint64 id = buyer ? buyer_id_ : seller_id_;
    // The business's own side is not chosen.
    const bool own = buyer == isBuy_;
    // The button to view the person needs a real id, so the business (-1) and an unchosen party
    // (0) get none. It is also left out when no person view is registered, as value() then gives
    // an empty function.
    QWidget* open = nullptr;
    const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(QStringLiteral("person"));
    if (id > 0 && view)
        open = iconButton(MyIcons::open_in_new(Qt::black, 20), QStringLiteral("مشاهده شخص"), QStringLiteral("viewPerson"),
                          [view, id] { Common::openActivity(view(id)); });
    auto* field = new MyTextView(buyer ? buyerTitle_ : sellerTitle_,
                                 {.label = buyer ? QStringLiteral("خریدار") : QStringLiteral("فروشنده"),
                                  .prefix = Tables::getCircleImage(Person::TABLE, id),
                                  .suffix = open,
                                  .onTap = own ? std::function<void()>() : [this, buyer] { pickParty(buyer); }});
    field->setObjectName(buyer ? QStringLiteral("buyerField") : QStringLiteral("sellerField"));
    return field;
}

QWidget* ActivityAddOrEditBuySell::dateBox()
{
    const QString caption = isBuy_ ? QStringLiteral("تاریخ خرید:") : QStringLiteral("تاریخ فروش:");
    QWidget* box = column({new MyText(Test::small(caption)), edtDate_, invoiceNumber_}, 6);
    if (taxBox_ != nullptr)
        box->layout()->addWidget(taxBox_);
    return box;
}

QWidget* ActivityAddOrEditBuySell::paymentsBox()
{
    auto* rows = new QWidget;
    // Left empty here: drawPayRows() fills this layout, and can so replace the rows on a change
    // without redrawing the page.
    payRows_ = new QVBoxLayout(rows);
    payRows_->setContentsMargins(0, 0, 0, 0);

    // This button and the next queue their work, since it can rebuild the rows or hide the settle
    // button while the click is still being handled.
    auto* add = new MyBtn([this] { later(this, [this] { addPayRow(); }); }, QStringLiteral("افزودن ردیف جدید"),
                          {.icon = MyIcons::add(Qt::black), .key = QStringLiteral("addPayRow"), .type = 6});
    settle_ = new MyBtn([this] { later(this, [this] { tasviye(); }); }, QStringLiteral("تسویه حساب"),
                        {.icon = MyIcons::tasviye(MyColors::hint()), .key = QStringLiteral("settle"),
                         .text_color = MyColors::hint(), .type = 6});
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch(1);
    buttonRow->addWidget(add);
    buttonRow->addWidget(settle_);
    buttonRow->addStretch(1);

    auto* cheques = new QWidget;
    auto* chequeRow = new QHBoxLayout(cheques);
    chequeRow->setContentsMargins(8, 0, 8, 0);
    chequeChips_ = new QWidget;
    // MyWrap becomes the layout of chequeChips_, and drawCheques() gets it back through layout().
    new MyWrap(chequeChips_, {.spacing = 6});
    chequeRow->addWidget(chequeChips_, 1);
    if (MyNavi::knownPages().addOrEditCheque)
        chequeRow->addWidget(new MyBtn([this] { attachCheque(); }, QStringLiteral("ضمیمه چک"),
                                       {.icon = MyIcons::receipt(Qt::black), .key = QStringLiteral("attachCheque"), .type = 4}));
    auto* chequeFrame = column({new MyText(Test::small(QStringLiteral("چکهای ضمیمه شده"))), cheques}, 4);
    chequeFrame->setObjectName(QStringLiteral("chequeFrame"));

    // Under this key the box stores "1" for open and "0" for closed; with nothing stored it starts
    // open. The handler captures the key by value because it outlives this call.
    const QString pref = Login::userKey(QStringLiteral("_pay_recive_box_open"));
    const QString title = isBuy_ ? QStringLiteral("پرداختی") + QChar(0x200C) + QStringLiteral(" ها") : QStringLiteral("دریافتی ها");
    auto* box = new MyExpandLayout({rows, gap(8), buttons, gap(20), chequeFrame}, title,
                                   {.initialStateOpen = MyPreferences::getString(pref, {.def_value = QStringLiteral("1")}) == u"1",
                                    .onExpansionChanged = [pref](bool open) {
                                        MyPreferences::setString(pref, open ? QStringLiteral("1") : QStringLiteral("0"));
                                    }});
    box->setObjectName(QStringLiteral("paymentsBox"));
    return box;
}

QWidget* ActivityAddOrEditBuySell::otherBox()
{
    auto* help = iconButton(MyIcons::help(Qt::black, 20), QStringLiteral("تخفیف کلی"), QStringLiteral("offHelp"), [] {
        MyPopup::message(QStringLiteral("تخفیف کلی"),
                         {.desc = QStringLiteral("فیلد تخفیف کلی برای کل کالاها یا خدمات لیست اعمال میشود. این تخفیف از تخفیف "
                                                 "سطری(تخفیفی که برای هر کالا اعمال میشود) مجزا میباشد.")});
    });
    auto* offRow = new QWidget;
    auto* row = new QHBoxLayout(offRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(help);
    row->addWidget(new MyText(Test::bold(QStringLiteral("تخفیف کلی: "))));
    // flipOffMode() puts a new field behind edtOff_, and the redraw that follows picks it up here.
    row->addWidget(edtOff_, 1);

    QList<QWidget*> parts{offRow, edtInvoiceInfo_, edtInfo_};
    if (edtTrakingCode_ != nullptr)
        parts.append(edtTrakingCode_);
    const QString pref = Login::userKey(QStringLiteral("_other_box_open"));
    auto* box = new MyExpandLayout(parts, QStringLiteral("سایر"),
                                   {.initialStateOpen = MyPreferences::getString(pref, {.def_value = QStringLiteral("1")}) == u"1",
                                    .onExpansionChanged = [pref](bool open) {
                                        MyPreferences::setString(pref, open ? QStringLiteral("1") : QStringLiteral("0"));
                                    }});
    box->setObjectName(QStringLiteral("otherBox"));
    return box;
}

QWidget* ActivityAddOrEditBuySell::saveButtons()
{
    QList<QWidget*> buttons{new MyBtn([this] { save(); },
                                      Test::bold(QStringLiteral("ذخیره")) + Test::small(QStringLiteral(" (Ctrl+S)")),
                                      {.icon = MyIcons::save(MyColors::color_primary_dark()), .key = QStringLiteral("saveBtn"), .type = 3})};
    // An edit has no "save and new" button, in line with store(), which drops that option for
    // edits.
    if (!isEdit_)
        buttons.append(new MyBtn([this] { save({.saveAndNew = true}); }, Test::bold(QStringLiteral("ذخیره و جدید")),
                                 {.icon = MyIcons::save(Qt::black), .key = QStringLiteral("saveAndNewBtn")}));
    buttons.append(new MyBtn([this] { save({.tasviyeAndSave = true}); }, Test::bold(QStringLiteral("تسویه و ذخیره")),
                             {.icon = MyIcons::save(Qt::black), .key = QStringLiteral("saveAndTasviyeBtn")}));
    // In the bar the buttons stand in one row at their own widths; in the body each gets the same
    // fixed width.
    if (shape_.buttonsInBar) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        for (QWidget* button : buttons)
            layout->addWidget(button);
        return row;
    }
    for (QWidget* button : buttons)
        button->setFixedWidth(kSaveButtonWidth);
    return MyWrap::row(buttons, {.spacing = 6, .margin = 8});
}

QWidget* ActivityAddOrEditBuySell::bottomBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("summaryBar"));
    MyColors::setBackground(bar, MyColors::color_primary_dark());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 16, 4);
    // Starts with the text worked out last; updateBottomString() replaces it at the end of
    // frame().
    summary_ = new MyText(bottomString_, {.color = MyColors::text_always_white(), .height = 1.2, .size = 14});
    summary_->setObjectName(QStringLiteral("summary"));
    row->addWidget(summary_);
    row->addStretch(1);
    if (shape_.buttonsInBar) {
        row->addWidget(saveButtons());
        bar->setMinimumHeight(NotchedBottomBar::kHeight);
    } else {
        bar->setFixedHeight(60);
    }
    return bar;
}

void ActivityAddOrEditBuySell::drawPayRows()
{
    // The document can signal before the first drawing; the rows are then left to frame().
    if (payRows_ == nullptr)
        return;
    // takeAt() deletes neither the item nor its widget, so both are dealt with here. The widget is
    // hidden at once because deleteLater() waits for the event loop, and until then the old row
    // would still show among the new ones.
    while (QLayoutItem* item = payRows_->takeAt(0)) {
        if (item->widget() != nullptr) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    payFields_.clear();
    for (const DraftPayment& payment : document_->payments())
        payRows_->addWidget(getPayRow(payment));
}

QWidget* ActivityAddOrEditBuySell::getPayRow(const DraftPayment& payment)
{
    // The handlers capture the id and not the payment, which is a reference into the document's
    // list and may be gone by the time they run.
    const qint64 id = payment.id;
    // An amount of 0 is shown as an empty field, so nothing has to be cleared before typing.
    auto* amount = new MyEditText(payment.amount != 0 ? Formater::formater(payment.amount) : QString(),
                                  {.autoFocus = false,
                                   .isPrice = true,
                                   .key = QStringLiteral("payAmount"),
                                   .labelText = isBuy_ ? QStringLiteral("مبلغ پرداختی") : QStringLiteral("مبلغ دریافتی"),
                                   .onChanged = [this, id](const QString& text) {
                                       // Only the summary follows the typing: the field keeps the keyboard.
                                       document_->setPayAmount(id, Test::tDouble(text));
                                   }});
    payFields_.append(amount);
    // Rows are built in list order, so after drawPayRows() this names the field of the last row,
    // which addPayRow() focuses.
    lastPayFocus_ = amount;

    auto* fund = new MyTextView(FundAcc::getName(payment.fund),
                                {.label = isBuy_ ? QStringLiteral("برداشت از") : QStringLiteral("واریز به"),
                                 .prefix = shape_.fundPictures ? Tables::getCircleImage(FundAcc::TABLE, payment.fund) : nullptr,
                                 .onTap = [this, id] {
                                     pick(FundAcc::TABLE, [this, id](qint64 fund) { document_->setPayFund(id, fund); });
                                 }});
    fund->setObjectName(QStringLiteral("payFund"));

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(amount, 3);
    layout->addWidget(fund, 2);
    if (MyNavi::knownPages().addOrEditPayRecive)
        layout->addWidget(iconButton(MyIcons::open_in_new(MyColors::text_gray(), 18), QString(), QStringLiteral("openPay"),
                                     [this, id] { openPayment(id); }));
    layout->addWidget(iconButton(MyIcons::close(MyColors::text_gray(), 18), QString(), QStringLiteral("removePay"),
                                 [this, id] {
                                     // Removing the payment rebuilds the rows and this button with
                                     // them, so it waits until the click is over.
                                     later(this, [this, id] { document_->removePayment(id); });
                                 }));
    return row;
}

void ActivityAddOrEditBuySell::drawCheques()
{
    if (chequeChips_ == nullptr)
        return;
    QLayout* chips = chequeChips_->layout();
    while (QLayoutItem* item = chips->takeAt(0)) {
        if (item->widget() != nullptr) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    // Without a cheque page a chip can't be opened, but its close icon still removes the cheque.
    const bool editable = bool(MyNavi::knownPages().addOrEditCheque);
    for (const DraftCheque& cheque : document_->cheques()) {
        const qint64 id = cheque.id;
        const QIcon icon = cheque.state == Cheque::PASSED       ? MyIcons::check(Qt::black, 18)
                           : cheque.state == Cheque::NOT_PASSED ? MyIcons::cross(Qt::black, 18)
                                                                : MyIcons::receipt(Qt::black, 18);
        auto* chip = new MyTag(Formater::formaterBold(cheque.amount) + u' ' + G::currency(),
                               {.onTagPressed = editable ? std::function<void()>([this, id] { openCheque(id); })
                                                         : std::function<void()>(),
                                .onCloseIconPressed = [this, id] { removeCheque(id); },
                                .icon = icon,
                                .isSelected = true});
        chip->setObjectName(QStringLiteral("chequeChip"));
        chips->addWidget(chip);
    }
}

// ---- totals, payments and cheques ----

void ActivityAddOrEditBuySell::load()
{
    if (document_ == nullptr)
        return;
    // The discount goes in first, so that reload() already works with what is typed now and with
    // the current mode.
    document_->setDiscount(typedDiscount(), offIsPercent_ == 1);
    document_->reload();
}

void ActivityAddOrEditBuySell::calculateSum()
{
    load();
}

void ActivityAddOrEditBuySell::updateBottomString()
{
    const double remaining = document_->remaining();
    QString first;
    if (!document_->payments().isEmpty() || !document_->cheques().isEmpty())
        first = (isBuy_ ? QStringLiteral("مجموع پرداختیها: ") : QStringLiteral("مجموع دریافتیها: "))
            + money(Common::sum2(document_->paid(), document_->chequeSum()));
    QString second;
    // A remainder of -500 is shown as 500 under the caption for what the person is owed. A
    // remainder of 0 shows the green settled text if the list has lines, and a plain zero amount
    // if it has none, as there is nothing to settle yet.
    if (remaining < 0) {
        second = Test::red(Test::bold(QStringLiteral("طلب شخص: "))) + money(-remaining);
    } else {
        second = isBuy_ ? QStringLiteral("مانده از خرید: ") : QStringLiteral("مانده از فروش: ");
        const bool hasLines = listMaker_ != nullptr && !listMaker_->state().liveRows().isEmpty();
        second += hasLines && remaining == 0 ? Test::green(QStringLiteral("تسویه شد")) : money(remaining);
    }
    bottomString_ = first + u'\n' + second;
    if (summary_ != nullptr)
        summary_->setText(bottomString_);
    // The button shows while something is left to pay; at 0 or below it is hidden.
    if (settle_ != nullptr)
        settle_->setVisible(calculateCheckOutBtn());
}

qint64 ActivityAddOrEditBuySell::addPayAsDraft(double amount)
{
    return document_->addPayment(amount);
}

bool ActivityAddOrEditBuySell::calculateCheckOutBtn() const
{
    return document_->remaining() > 0;
}

void ActivityAddOrEditBuySell::tasviye()
{
    if (!isPersonSelected())
        return;
    // Works the remainder out afresh, so that a discount or line changed just before is counted in
    // what is settled.
    calculateSum();
    document_->settle();
}

bool ActivityAddOrEditBuySell::isPersonSelected()
{
    // The business holds one side with -1, so an id above 0 on either side is the other party:
    // seller -1 with buyer 12 passes, seller -1 with buyer 0 asks. The caller gets false even if
    // the user goes on to pick a person, and has to be started again.
    if (buyer_id_ > 0 || seller_id_ > 0)
        return true;
    MyPopup::dialogAlert(S::attention(),
                         {.desc = isBuy_ ? QStringLiteral("فروشنده انتخاب نشده است.") : QStringLiteral("خریدار انتخاب نشده است."),
                          .no_work = [] {},
                          .yes = QStringLiteral("انتخاب شخص"),
                          .yes_work = guarded([this] { pickParty(!isBuy_); })});
    return false;
}

void ActivityAddOrEditBuySell::askForClose()
{
    // Copied because close() may take the page away before its drafts are removed.
    const qint64 id = buy_sell_id_;
    MyPopup::dialogAlert(QStringLiteral("خروج"), {.desc = QStringLiteral("آیا برای خروج مطمئن هستید؟"),
                                                 .no = QStringLiteral("لغو"),
                                                 .no_work = [] {},
                                                 .title_icon = MyIcons::exit(),
                                                 .yes = QStringLiteral("خروج"),
                                                 .yes_work = [close = closer(), id] {
                                                     close();
                                                     DBHelper::removeDrafts({.buy_sell_id = id});
                                                 }});
}

void ActivityAddOrEditBuySell::save(const BuySellSaveOptions& options)
{
    // isSaving_ keeps a second press or Ctrl+S from storing the invoice twice. failed() and a
    // refused check release it; after a successful store it stays set, as the page is about to
    // close.
    if (isSaving_ || closing_ || denied())
        return;
    isSaving_ = true;
    if (!passesChecks(options)) {
        // Released because the dialogs of the checks call save() again on a yes, and that call
        // would otherwise return at its first line.
        isSaving_ = false;
        return;
    }
    // Settling waits for the checks, so a refused save adds no payment. They have also made sure
    // that a person is chosen, which tasviye() requires.
    if (options.tasviyeAndSave)
        tasviye();
    Img::saveImage(img_->pick(), Buy_Sell::preImageName, buy_sell_id_);
    store(options);
}

// Returns true when nothing stands in the way of storing. A refusal explains itself in a message
// or asks in a dialog; a yes to the stock or the remainder question switches that check off and
// starts save() from the top, so the steps here must bear being run again.
bool ActivityAddOrEditBuySell::passesChecks(const BuySellSaveOptions& options)
{
    const auto stop = [](const QString& text) {
        MyPopup::message(S::attention(), {.desc = text});
        return false;
    };
    if (!isPersonSelected() || !checkInventorys(options))
        return false;
    // rows also holds the lines marked is_remove, which liveRows() leaves out, so a list whose
    // lines have all been removed counts as empty.
    ListRows& rows = listMaker_->state().rows;
    if (listMaker_->state().liveRows().isEmpty())
        return stop(QStringLiteral("لیست کالا نمیتواند خالی باشد."));
    if (buy_sell_id_ == 0)
        return stop(QStringLiteral("شناسه تولید نشده است."));
    // The taxes stored are the ones the total is checked and stored with.
    for (const auto& row : rows) {
        // Without tax the lines get 0, removed ones included. With tax, a line that has neither a
        // product nor a service id keeps the tax it came with.
        if (invoiceHaveTax_ == 0)
            row->tax = 0;
        else if (row->product_id > 0)
            row->tax = Product::getTax(row->product_id);
        else if (row->service_id > 0)
            row->tax = Service::getTax(row->service_id);
    }
    // The taxes have just been set, so the totals are loaded again before they are tested below
    // and read by fields().
    calculateSum();
    const double off = Test::tDouble(edtOff_->text());
    if (offIsPercent_ == 1 && off > 100)
        return stop(QStringLiteral("درصد تخفیف نمیتواند از ۱۰۰ بیشتر باشد."));
    if (checkRemaining_ && document_->remaining() < 0) {
        MyPopup::dialogAlert(QStringLiteral("مقدار منفی"),
                             {.desc = QStringLiteral("مبلغ باقیمانده از این فاکتور منفی میباشد.") + u'\n'
                                  + QStringLiteral("آیا مایل به ذخیره هستید؟"),
                              .no = QStringLiteral("خیر"),
                              .no_work = [] {},
                              .yes = QStringLiteral("بله. ذخیره کن"),
                              .yes_work = guarded([this, options] {
                                  // Nothing here sets the flag back, so the yes also covers later
                                  // saves from this page. The same options are passed on, so
                                  // "settle and save" remains that after the question.
                                  checkRemaining_ = false;
                                  save(options);
                              })});
        return false;
    }
    // Agreeing to a negative remainder does not cover this case: a discount with the total itself
    // below 0 is refused outright.
    if (off > 0 && document_->total() < 0)
        return stop(QStringLiteral("مقدار تخفیف نمیتواند از قیمت بیشتر باشد."));
    // One discount rule with the totals: a percent above 0 wins.
    for (const auto& row : rows) {
        // A line's discount may reach the fee but not pass it: with a fee of 1000, a discount of
        // 1000 is accepted and 1200 is refused. Removed lines are not tested.
        if (!row->is_remove && ListMakerState::discountOf(*row) > row->fee)
            return stop(QStringLiteral("مقدار تخفیف نمیتواند از قیمت بیشتر باشد. سطر ") + QString::number(row->invoice_row_id));
    }
    if (!isBuy_) {
        const QString number = Common::faToEn(invoiceNumber().trimmed());
        // An empty number passes, and 0 skips the search for duplicates. buy_sell_id_ goes along
        // in that search so that an edited invoice which keeps its number is not taken for a
        // duplicate of itself.
        if (!number.isEmpty() && !Common::isInt(number))
            return stop(QStringLiteral("شماره فاکتور باید عدد باشد."));
        if (Test::tInt(number) > 0 && Buy_Sell::isInvoiceNumberExist(Test::tInt(number), buy_sell_id_))
            return stop(QStringLiteral("این شماره فاکتور قبلا استفاده شده است."));
    }
    if (const auto unreadable = InvoiceSave::unreadableFormula(rows))
        return stop(QStringLiteral("فرمول تولید «%1» قابل خواندن نیست.").arg(unreadable->name));
    return true;
}

bool ActivityAddOrEditBuySell::checkInventorys(const BuySellSaveOptions& options)
{
    // A purchase takes nothing out of stock, so it has nothing to check.
    if (isBuy_ || !checkInventory_)
        return true;
    const QString names = InvoiceSave::shortOfStock(listMaker_->state().rows);
    if (names.isEmpty())
        return true;
    MyPopup::dialogAlert(S::attention(),
                         {.desc = QStringLiteral("تعداد کالای وارد شده برای # از تعداد موجودی آن بیشتر میباشد. لطفا تعداد را "
                                                 "تصحیح کرده و مجدد ذخیره نمایید.")
                                      .replace(u'#', names),
                          .no = QStringLiteral("باشه"),
                          .no_work = [] {},
                          .yes = QStringLiteral("ذخیره بدون بررسی موجودی"),
                          .yes_work = guarded([this, options] {
                              // Cleared before saving again, because save() comes back through
                              // this method and would ask the same question once more.
                              checkInventory_ = false;
                              save(options);
                          })});
    return false;
}

InvoiceFields ActivityAddOrEditBuySell::fields() const
{
    // The sums are the document's at this moment, so this must run after passesChecks() has
    // reloaded them and after any settling, which can change the paid amount. A purchase has no
    // tracking field and gives an empty code.
    return {.buy_sell_id = buy_sell_id_,
            .buyer_id = buyer_id_,
            .seller_id = seller_id_,
            .amount = document_->total(),
            .pay = document_->paid(),
            .off = Test::tDouble(edtOff_->text()),
            .offIsPercent = offIsPercent_ == 1,
            .haveTax = invoiceHaveTax_ == 1,
            .invoice_number = Test::tInt(Common::faToEn(invoiceNumber())),
            .tracking_code = edtTrakingCode_ != nullptr ? edtTrakingCode_->text() : QString(),
            .info = edtInfo_->text(),
            .invoice_info = edtInvoiceInfo_->text(),
            .date_time = edtDate_->text(),
            .updatePrices = Test::tInt(MyPreferences::getString(BuySellSettingsPopup::updatePricePref(isBuy_))) == 1};
}

void ActivityAddOrEditBuySell::store(const BuySellSaveOptions& options)
{
    // The full rows are passed on, not liveRows(), so that lines marked as removed reach the save
    // too.
    const ListRows& rows = listMaker_->state().rows;
    const InvoiceSaved saved = isEdit_ ? InvoiceSave::update(fields(), rows) : InvoiceSave::insertNew(fields(), rows);
    if (!saved.ok()) {
        failed(saved);
        return;
    }
    // Saving an edit never opens a new page.
    afterStored(isEdit_ ? BuySellSaveOptions{} : options, saved.balances);
}

void ActivityAddOrEditBuySell::failed(const SaveResult& why)
{
    // Lets the user correct the cause and save again from the same page.
    isSaving_ = false;
    MyPopup::message(why.title, {.desc = why.text});
}

void ActivityAddOrEditBuySell::afterStored(const BuySellSaveOptions& options, QFuture<void> balances)
{
    // Stored: the page gives way once the balances the save started are done.
    startWait(QStringLiteral("در حال بروزرسانی حساب اشخاص..."), {.canselable = false});
    const qint64 id = buy_sell_id_;
    const bool isBuy = isBuy_;
    // The continuation belongs to the application, not to the page, and runs on its thread, so it
    // doesn't depend on the page still being there. For the same reason it reads no member: the
    // id, side and options are copies, and the calls into the page are wrapped by guarded().
    balances.then(qApp, [endWaiting = guarded([this] { endWait(); }), close = closer(), id, isBuy, options] {
        endWaiting();
        close();
        // The next page opens after this one has closed and takes over the side alone: buyer -1
        // for a purchase, seller -1 for a sale.
        if (options.saveAndNew) {
            if (const auto& page = MyNavi::knownPages().addOrEditBuySell)
                Common::openActivity(page(isBuy ? BuySellPageArgs{.buyer_id = -1} : BuySellPageArgs{.seller_id = -1}));
        }
        Tables::showChangePopup(Buy_Sell::TABLE, id);
    });
}

// ---- actions ----

std::function<void()> ActivityAddOrEditBuySell::closer()
{
    // Hands out a function instead of closing at once, so that askForClose() and afterStored() can
    // store it for later.
    return guarded([this] {
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(this);
    });
}

void ActivityAddOrEditBuySell::pick(const QString& kind, std::function<void(qint64 id)> onPicked)
{
    if (const auto& page = MyNavi::knownPages().select)
        Common::openActivity(page({.kind = kind, .onPicked = guarded([onPicked = std::move(onPicked)](const QList<qint64>& choice) {
                                       // An empty choice leaves the former value in place; of
                                       // several ids the first counts.
                                       if (!choice.isEmpty())
                                           onPicked(choice.first());
                                   })}));
}

void ActivityAddOrEditBuySell::pickParty(bool buyer)
{
    pick(Person::TABLE, [this, buyer](qint64 id) { setParty(buyer, id); });
}

void ActivityAddOrEditBuySell::setParty(bool buyer, qint64 id)
{
    // A party is held in several places: the page's id and title, the list's state, the document
    // and, for a buyer, the static selectedBuyerId. They are brought in line before draw(), which
    // shows the title.
    if (buyer) {
        buyer_id_ = id;
        buyerTitle_ = Person::getNameByDebit(id);
        ListMakerState::selectedBuyerId = id;
        listMaker_->state().buyer_id = id;
    } else {
        seller_id_ = id;
        sellerTitle_ = Person::getNameByDebit(id);
        listMaker_->state().seller_id = id;
    }
    document_->setParties(parties());
    draw();
}

void ActivityAddOrEditBuySell::setTax(bool on)
{
    invoiceHaveTax_ = on ? 1 : 0;
    listMaker_->state().setTax(on);
    // The tick box that calls this is part of the drawing, so the redraw waits until its handler
    // has returned.
    later(this, [this] { draw(); });
}

void ActivityAddOrEditBuySell::flipOffMode()
{
    // Turns 0 into 1 and 1 into 0. It comes before makeOffField(), which takes the label, length
    // limit and button from the mode.
    offIsPercent_ = 1 - offIsPercent_;
    MyEditText* old = edtOff_;
    makeOffField();
    // The new field must be kept like the first, and the old one is hidden because it sits in the
    // present drawing until draw() replaces that. The typed figure is not carried over, as an
    // amount of 20000 makes no percent, so calculateSum() then reads an empty field.
    keep(edtOff_);
    old->hide();
    old->deleteLater();
    calculateSum();
    draw();
}

void ActivityAddOrEditBuySell::addPayRow()
{
    if (!isPersonSelected())
        return;
    addPayAsDraft(0);
    if (lastPayFocus_ != nullptr)
        lastPayFocus_->setFocus();
}

void ActivityAddOrEditBuySell::attachCheque()
{
    const auto& page = MyNavi::knownPages().addOrEditCheque;
    if (!page || !isPersonSelected())
        return;
    // The draft is tied to the invoice by its id, which a new invoice has from the start, so
    // cheques can be attached before the first save.
    Common::openActivity(page({.buy_sell_id = buy_sell_id_, .payer_id = buyer_id_, .receiver_id = seller_id_, .is_draft = true}));
}

void ActivityAddOrEditBuySell::openCheque(qint64 chequeDraftId)
{
    const auto& page = MyNavi::knownPages().addOrEditCheque;
    if (!page)
        return;
    Common::openActivity(page({.cheque_id = chequeDraftId, .payer_id = -1, .receiver_id = -1, .is_draft = true}));
}

void ActivityAddOrEditBuySell::removeCheque(qint64 chequeDraftId)
{
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                          .no = QStringLiteral("لغو"),
                                          .no_work = [] {},
                                          .yes = QStringLiteral("بله"),
                                          .yes_work = guarded([this, chequeDraftId] { document_->removeCheque(chequeDraftId); })});
}

void ActivityAddOrEditBuySell::openPayment(qint64 payDraftId)
{
    const auto& page = MyNavi::knownPages().addOrEditPayRecive;
    if (!page)
        return;
    Common::openActivity(page({.payer_id = buyer_id_, .receiver_id = seller_id_, .pay_recive_id = payDraftId, .is_draft = true}));
}

void ActivityAddOrEditBuySell::tapSpeedProduct(qint64 productId)
{
    const Product_i product = Product::getInstance(productId);
    // A missing product reads as ID 0, while a removed one still has its record with REMOVE set.
    if (product.ID == 0 || product.REMOVE != 0) {
        Common::showSnackBar(QStringLiteral("این کالا حذف شده است."), MyIcons::remove(MyColors::text_always_white()));
        return;
    }
    const ListRows lines = listMaker_->state().liveRows();
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [productId](const auto& row) { return row->product_id == productId; });
    const QString& name = product.NAME;
    if (last == lines.rend()) {
        listMaker_->state().loadProductToListFast(QStringLiteral("product") + QString::number(productId), 0);
        Common::showSnackBar(QStringLiteral("# به لیست اضافه شد.").replace(u'#', name),
                             MyIcons::shopping_cart(MyColors::text_always_white(), 24));
    } else {
        (*last)->count += 1;
        listMaker_->state().changeLine(*last);
        // The count is put in before the name, so an x in the product's name is left as it is.
        Common::showSnackBar(QStringLiteral("# به x عدد افزایش پیدا کرد.")
                                 .replace(u'x', Formater::formaterBold((*last)->count))
                                 .replace(u'#', name),
                             MyIcons::shopping_cart(MyColors::text_always_white(), 24));
    }
}

void ActivityAddOrEditBuySell::editSpeedPanel()
{
    const auto& page = MyNavi::knownPages().selectProduct;
    if (!page)
        return;
    QStringList keys;
    for (const qint64 id : SpeedPanel::products())
        keys.append(Product::productKey(id));
    Common::openActivity(page({.multi = true,
                               .onChosen =
                                   [redraw = guarded([this] { draw(); })](const QStringList& chosen) {
                                       // Stored outside the guarded part, so the choice doesn't
                                       // depend on this page still being open; the redraw does.
                                       Settings::setString(SpeedPanel::SETTING, SpeedPanel::valueOf(chosen));
                                       redraw();
                                   },
                               .selected_ids = keys}));
}

void ActivityAddOrEditBuySell::closeSpeedPanel()
{
    // The setting changes first, because the redraw goes through shapeFor(), which reads it to
    // decide whether the panel is shown.
    BuySellSettingsPopup::setSpeedPanel(false);
    draw();
}

void ActivityAddOrEditBuySell::openSettings()
{
    // The redraw is queued, so the popup's handler can finish before the page beneath is rebuilt.
    BuySellSettingsPopup::open(
        {.buy = isBuy_, .screenWidth = width(), .onPanelChanged = guarded([this] { later(this, [this] { draw(); }); })});
}
