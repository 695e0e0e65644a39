/*
 * Edits one pre-invoice, new or stored, on a page whose inputs are created once in the constructor
 * and laid out again by controls() whenever the page is drawn. load() fills them from the stored
 * row when an id was given, and openSaved() hands the decoded lines to the ListMaker, whose state
 * holds rows and sum from then on. Changing the person or the tax answer must update both the
 * page's member and that state before draw(). save() checks the party, write() gathers members,
 * fields and state into one record, and only a successful write closes the page.
 */
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Tables.h"
#include "data/invoice/ListStruct.h"
#include "data/invoice/PreInvoice.h"
#include "data/invoice/PreInvoiceSave.h"
#include "data/person/Person.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "kit/NaviPages.h"
#include "kit/SegmentSwitch.h"
#include "pages/list_maker/ListMaker.h"

namespace {

QWidget* spacer(int height)
{
    auto* space = new QWidget;
    space->setFixedHeight(height);
    return space;
}

// A row of parts: the first takes what the others leave, or all sit centred at their widths.
QWidget* row(const QList<QWidget*>& parts, bool centred = false)
{
    // parts.first() is read only inside the loop below, so an empty list gives an empty row. In
    // taxRow() the question gets stretch 1 and wraps in the room left over, while the switch keeps
    // its own width.
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(12);
    if (centred)
        layout->addStretch(1);
    for (QWidget* part : parts)
        layout->addWidget(part, !centred && part == parts.first() ? 1 : 0);
    if (centred)
        layout->addStretch(1);
    return box;
}

} // namespace

// isEdit_ is fixed by the id the page was opened with and never changes, whereas preInvoiceId_
// takes the new row's id after an insert. Code that must tell a new pre-invoice from an edited one
// after the write has to ask isEdit_.
ActivityAddOrEditPreInvoice::ActivityAddOrEditPreInvoice(qint64 preInvoiceId, qint64 personId, QWidget* parent)
    : Activity(parent)
    , preInvoiceId_(preInvoiceId)
    , personId_(personId)
    , isEdit_(preInvoiceId > 0)
    , edtRahgozarName_(new MyEditText(QString(), {.autoFocus = false,
                                                  .key = QStringLiteral("rahgozarName"),
                                                  .labelText = QStringLiteral("نام خریدار"),
                                                  .prefixIconData = MyIcons::person(MyColors::hint(), 24)}))
    , edtPhoneRahgozar_(new MyEditText(QString(), {.autoFocus = false,
                                                   .key = QStringLiteral("rahgozarPhone"),
                                                   .labelText = QStringLiteral("تلفن خریدار"),
                                                   .prefixIconData = MyIcons::phone(MyColors::hint())}))
    , edtAddressRahgozar_(new MyEditText(QString(), {.autoFocus = false,
                                                     .key = QStringLiteral("rahgozarAddress"),
                                                     .labelText = QStringLiteral("آدرس خریدار"),
                                                     .prefixIconData = MyIcons::myLocation(MyColors::hint())}))
    , edtDate_(new MyDateView(MyDate::currentDateTime(), QStringLiteral("تاریخ"), {.key = QStringLiteral("preInvoiceDate")}))
    // The editor's party is the page's person, so its price hints show the last sale to them.
    , listMaker_(new ListMaker({.buyer_id = personId, .type = 0}))
{
    // controls() puts these same five pointers into each new layout, so they must outlive the
    // frame they were last shown in. An input added to the page needs to be in this list too.
    for (QWidget* control : QList<QWidget*>{edtRahgozarName_, edtPhoneRahgozar_, edtAddressRahgozar_, edtDate_, listMaker_})
        keep(control);
    edtPhoneRahgozar_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    refresh();
}

void ActivityAddOrEditPreInvoice::load()
{
    // The order matters: openSaved() replaces personId_ with the stored one, and the name is
    // looked up from that. Opened as (7, 0) on a row with PERSON_ID 12, the title is the name of
    // person 12, not of 0.
    if (isEdit_)
        openSaved();
    personTitle_ = Person::getName(personId_);
}

// Copies the stored row into members, list state and input fields. It overwrites whatever they
// held, so it belongs to loading and not to a redraw while the user is typing.
void ActivityAddOrEditPreInvoice::openSaved()
{
    const PreInvoice_i saved = PreInvoice::getInstance(preInvoiceId_);
    personId_ = saved.PERSON_ID;
    // The list was constructed with the person passed to the page, which may be 0 for a stored
    // pre-invoice, so its buyer is set again before the lines are loaded.
    listMaker_->state().buyer_id = personId_;
    // INFO has no field on this page; it is held here so that write() can put it back unchanged on
    // an update.
    info_ = saved.INFO;
    invoiceHaveTax_ = saved.HAVE_TAX ? 1 : 0;
    const ListDecoded lines = ListStruct::decode(saved.CONTENT);
    // The rows are handed over even when decoding failed; the error is dealt with just below, and
    // the rest of the row still opens for editing.
    listMaker_->state().load(lines.rows, invoiceHaveTax_ == 1);
    if (!lines.ok()) {
        qWarning() << "pre-invoice" << preInvoiceId_ << "lines unreadable:" << lines.error;
        // Remembered until write(), which otherwise could not tell an unreadable list from one the
        // user emptied on purpose.
        unreadContent_ = true;
        // Shown once the page stands on the stack.
        QTimer::singleShot(0, this, [] {
            MyPopup::message(S::attention(), {.desc = QStringLiteral("اقلام پیش فاکتور قابل خواندن نیست.")});
        });
    }
    edtRahgozarName_->setText(saved.NAME);
    edtPhoneRahgozar_->setText(saved.PHONE);
    edtAddressRahgozar_->setText(saved.ADDRESS);
    edtDate_->setText(saved.DATE_TIME);
    // A stored person of 0 stands for a walk-in customer, the counterpart of write(), which stores
    // 0 exactly when isRahgozar_ is set.
    isRahgozar_ = saved.PERSON_ID == 0;
}

QWidget* ActivityAddOrEditPreInvoice::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); }, controls(), this,
                                    isEdit_ ? QStringLiteral("ویرایش پیش فاکتور") : QStringLiteral("پیش فاکتور جدید"),
                                    {.key = QStringLiteral("preInvoiceFrame")});
}

// Builds the page's parts anew from the current members, so each change of isRahgozar_, personId_
// or the tax answer shows after draw(). The party part is either the three walk-in fields or the
// person field, never both.
QList<QWidget*> ActivityAddOrEditPreInvoice::controls()
{
    QList<QWidget*> parts;
    // The walk-in box is offered only while no person is set. Picking a person through
    // personField() therefore removes it, and a stored walk-in opens with it already ticked.
    if (personId_ == 0) {
        auto* walkIn = new MyCheckBox(isRahgozar_, [this](bool on) {
            // The member is set before draw(), because controls() reads it to choose between the
            // walk-in fields and the person field.
            isRahgozar_ = on;
            draw();
        }, {.title = QStringLiteral("پیش فاکتور برای مشتری رهگذر")});
        walkIn->setObjectName(QStringLiteral("rahgozarBox"));
        // The whole row, so its caption gets the width it needs.
        walkIn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        parts << row({walkIn});
    }
    if (isRahgozar_)
        parts << edtRahgozarName_ << edtPhoneRahgozar_ << edtAddressRahgozar_;
    else
        parts << personField();
    parts << listMaker_ << spacer(20) << edtDate_ << taxRow() << spacer(20);
    // savedActions() gives null when there is nothing to offer, and a null must not get into the
    // list of parts.
    if (QWidget* actions = savedActions())
        parts << actions;
    parts << spacer(20);
    return parts;
}

QWidget* ActivityAddOrEditPreInvoice::personField()
{
    auto* icon = new QLabel;
    icon->setPixmap(MyIcons::person(MyColors::hint(), 24).pixmap(24, 24));
    auto* field = new MyTextView(personTitle_, {.label = QStringLiteral("پیش فاکتور برای "),
                                                .prefix = Tables::getCircleImage(Person::TABLE, personId_),
                                                .suffix = icon,
                                                .onTap = [this] { pickPerson(); }});
    field->setObjectName(QStringLiteral("personField"));
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(field);
    return box;
}

QWidget* ActivityAddOrEditPreInvoice::taxRow()
{
    auto* question = new MyText(QStringLiteral("این پیش فاکتور شامل مالیات بر ارزش افزوده میباشد؟"), {.bold = true});
    question->setWordWrap(true);
    auto* choice = new SegmentSwitch({{QStringLiteral("خیر"), 0}, {QStringLiteral("بله"), 1}}, invoiceHaveTax_,
                                     [this](int value) { setTax(value); });
    choice->setObjectName(QStringLiteral("taxChoice"));
    return row({question, choice});
}

// Returns the centred row of actions that need a stored row, or null for an unsaved pre-invoice or
// when neither target page is registered. Each button depends on its own page, so one may appear
// without the other.
QWidget* ActivityAddOrEditPreInvoice::savedActions()
{
    if (preInvoiceId_ <= 0)
        return nullptr;
    const NaviPages& pages = MyNavi::knownPages();
    QList<QWidget*> buttons;
    if (pages.invoicePrint)
        buttons << new MyBtn([this] { print(); }, QStringLiteral("چاپ"),
                             {.icon = MyIcons::print(Qt::black), .key = QStringLiteral("printPreInvoice"), .type = 4});
    if (pages.addOrEditBuySell)
        buttons << new MyBtn([this] { convertToSale(); }, QStringLiteral("تبدیل به فروش"),
                             {.icon = MyIcons::shopping_cart(Qt::black, 24), .key = QStringLiteral("convertToSale"), .type = 4});
    return buttons.isEmpty() ? nullptr : row(buttons, true);
}

// Calls invoicePrint without testing it: the only caller is the button that savedActions() creates
// after finding that page set. A new caller would have to make the same test.
void ActivityAddOrEditPreInvoice::print()
{
    // The stored row prints, not what is unsaved here.
    Common::openActivity(MyNavi::knownPages().invoicePrint({.preInvoiceId = preInvoiceId_}));
}

void ActivityAddOrEditPreInvoice::pickPerson()
{
    if (const auto& page = MyNavi::knownPages().select)
        Common::openActivity(page({.kind = Person::TABLE, .onPicked = guarded([this](const QList<qint64>& choice) {
                                       // An empty choice leaves the current person in place.
                                       if (!choice.isEmpty())
                                           setPerson(choice.first());
                                   })}));
}

// Person id, shown name and the list's buyer change together. If the list kept the former buyer,
// its price hints would still belong to that person.
void ActivityAddOrEditPreInvoice::setPerson(qint64 id)
{
    personId_ = id;
    personTitle_ = Person::getName(id);
    listMaker_->state().buyer_id = id;
    draw();
}

void ActivityAddOrEditPreInvoice::setTax(int value)
{
    invoiceHaveTax_ = value;
    // The list state keeps its own tax setting, and write() takes SUM from that state but HAVE_TAX
    // from invoiceHaveTax_; setting only one of them would store a sum that disagrees with the
    // flag.
    listMaker_->state().setTax(value == 1);
    draw();
}

void ActivityAddOrEditPreInvoice::convertToSale()
{
    const auto& page = MyNavi::knownPages().addOrEditBuySell;
    if (!page)
        return;
    // The sale is made from the stored row, not from what is unsaved here.
    Common::openActivity(page({.buyer_id = -1, .seller_id = -1, .pre_invoice_id = preInvoiceId_}));
}

// Runs the checks in order and stops at the first that fails, leaving the page open with its
// input. saved_ is set only after write() succeeds, so a failed attempt can be repeated.
void ActivityAddOrEditPreInvoice::save()
{
    if (saved_)
        return;
    // Ids below 1 count as no person. A walk-in passes here and has to give a name instead.
    if (!isRahgozar_ && personId_ < 1) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("شخص انتخاب نشده است.")});
        return;
    }
    // A name of blanks only is refused. Trimming serves the check alone; the text is stored as
    // typed.
    if (isRahgozar_ && edtRahgozarName_->text().trimmed().isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("نام خریدار وارد نشده است.")});
        return;
    }
    if (!write())
        return;
    saved_ = true;
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    // By now write() has put the new id into preInvoiceId_, so the popup can refer to the new row.
    if (!isEdit_)
        Tables::showChangePopup(PreInvoice::TABLE, preInvoiceId_);
}

// Builds the record and inserts or updates it, depending on how the page was opened. On failure it
// shows the result's own title and text and returns false with preInvoiceId_ unchanged.
bool ActivityAddOrEditPreInvoice::write()
{
    const ListMakerState& lines = listMaker_->state();
    const bool walkIn = isRahgozar_;
    // Only one kind of party is stored: a walk-in gets PERSON_ID 0 with the three texts, a person
    // gets the id with the texts blank. Text typed before the walk-in box was unticked is thus
    // dropped.
    const PreInvoice_i preInvoice{.ID = preInvoiceId_,
                                  .SUM = lines.sum,
                                  .HAVE_TAX = invoiceHaveTax_ == 1,
                                  .PERSON_ID = walkIn ? 0 : personId_,
                                  .NAME = walkIn ? edtRahgozarName_->text() : QString(),
                                  .PHONE = walkIn ? edtPhoneRahgozar_->text() : QString(),
                                  .ADDRESS = walkIn ? edtAddressRahgozar_->text() : QString(),
                                  .INFO = info_,
                                  .DATE_TIME = edtDate_->text()};
    // Lines that could not be read stay stored until the user enters lines of their own.
    const PreInvoiceLines written{.rows = lines.rows, .keepStored = unreadContent_ && lines.rows.isEmpty()};
    const SaveResult saved = isEdit_ ? PreInvoiceSave::update(preInvoice, written) : PreInvoiceSave::insert(preInvoice, written);
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return false;
    }
    preInvoiceId_ = saved.id;
    return true;
}
