/*
 * Builds the form of one person, fills it from the stored record and writes it back. The
 * constructor makes the fields, loads an existing person into them and draws; frame() then lays
 * the same fields out at each drawing, while the group chips are built again from groups_. The
 * group and location pickers answer through callbacks that change groups_ or the location text.
 * save() checks the name, asks about duplicates, and hands record() to PersonSave as an update for
 * an id above 0 or as an insert otherwise. A confirmed duplicate runs save() again from the top,
 * with that question switched off.
 */
#include "pages/person/ActivityAddOrEditPerson.h"

#include <utility>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/person/Person.h"
#include "data/person/PersonSave.h"
#include "data/person/PersonGroup.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyTag.h"
#include "kit/MyWrap.h"
#include "kit/location/LocationPickerWidget.h"
#include "pages/person/PersonLocation.h"

namespace {

// The form keeps the opening amount's field under this key. That field is made for id 0 alone, so
// each later use of the key is behind the same test.
const QString kDebt = QStringLiteral("debt");

// An empty `live` list makes every id count as removed.
bool isLive(qint64 id, const QList<PersonGroup_i>& live)
{
    return std::any_of(live.begin(), live.end(), [id](const PersonGroup_i& group) { return group.ID == id; });
}

} // namespace

// Three cases of id meet here: 0 gets a blank form with the opening amount, above 0 gets the
// stored person, and below 0 gets a blank form without the opening amount, which save() inserts.
ActivityAddOrEditPerson::ActivityAddOrEditPerson(qint64 id, std::function<void(qint64)> onAdded, QWidget* parent)
    : RecordEditor(Person::TABLE, Person::preImageName, id, parent)
    , onAdded_(std::move(onAdded))
{
    // No field asks for the focus itself; showEvent() gives it to the name, and for a new person
    // only.
    name_ = form().field(QStringLiteral("اسم شخص"), {.autoFocus = false, .prefixIconData = MyIcons::person(Qt::black, 20)});
    phone_ = form().field(QStringLiteral("شماره تماس"), {.autoFocus = false, .prefixIconData = MyIcons::phone()});
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    address_ = form().field(QStringLiteral("آدرس"), {.autoFocus = false, .max_lenght = 1000});
    location_ = form().field(QStringLiteral("مختصات"), {.autoFocus = false,
                                                       .max_lenght = 100,
                                                       .onTap = [this] { pickLocation(); },
                                                       .prefixIconData = MyIcons::location()});
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 5000, .max_line = 2});
    postalCode_ = form().field(QStringLiteral("کد پستی"), {.autoFocus = false});
    codeMelli_ = form().field(QStringLiteral("شناسه ملی"), {.autoFocus = false});
    codeEghtesadi_ = form().field(QStringLiteral("کد اقتصادی"), {.autoFocus = false});
    link_ = form().field(QStringLiteral("لینک سایت یا فضای مجازی"), {.autoFocus = false, .prefixIconData = MyIcons::link(Qt::black)});
    if (id == 0)
        form().add(kDebt, QStringLiteral("بدهی قبلی"), {.autoFocus = false, .isPrice = true, .max_lenght = 0});

    // The stored person fills the form once: what is typed is the page's from then on.
    QString birthday;
    // The birthday is held in a local string because the date view takes its starting value in its
    // constructor, so it has to be made after the person is read.
    if (id > 0) {
        const Person_i person = Person::getInstance(id);
        name_->setText(person.NAME);
        phone_->setText(person.PHONE);
        address_->setText(person.ADDRESS);
        info_->setText(person.INFO);
        postalCode_->setText(person.POSTAL_CODE);
        birthday = person.BIRTHDAY;
        codeMelli_->setText(person.CODE_SHENASE_MELI);
        codeEghtesadi_->setText(person.CODE_EGHTESADI);
        link_->setText(person.LINK);
        location_->setText(person.LOCATION);
        // Groups that no longer exist are dropped on reading. As record() writes groups_ back, the
        // next save also removes them from the person's stored text.
        groups_ = readGroups(person.PERSON_GROUP, PersonGroup::getPersonGroupArray({.mustReload = true}));
    }
    // The drawing comes last because frame() puts birthday_ and the other fields into the
    // sections, so all of these pointers must be set by then.
    birthday_ = keep(new MyDateView(birthday, QStringLiteral("تاریخ تولد"), {.onlyDate = true, .showClearBtn = true}));
    refresh();
}

// With {3, 5} the text grows from "" to "3#" and then to "5#3#". No ids give an empty text, which
// readGroups() turns back into an empty list.
QString ActivityAddOrEditPerson::groupText(const QList<qint64>& ids)
{
    QString text;
    for (const qint64 id : ids)
        text = QString::number(id) + u'#' + text;
    return text;
}

// For "5#3#5#" with 3 and 5 live the result is {5, 3}; with only 3 live it is {3}. A piece that
// reads as 0 names no group and is skipped.
QList<qint64> ActivityAddOrEditPerson::readGroups(const QString& text, const QList<PersonGroup_i>& live)
{
    QList<qint64> ids;
    if (text.isEmpty())
        return ids;
    for (const QString& piece : text.split(u'#')) {
        const qint64 id = Test::tInt(piece);
        if (id != 0 && isLive(id, live) && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// An id of 0 or below asks for the right to add, which matches save(), where those ids lead to the
// insert.
bool ActivityAddOrEditPerson::denied() const
{
    return Access::isDeny(id() <= 0 ? QStringLiteral("add_person") : QStringLiteral("edit_person"), id());
}

// Runs again with each drawing, so the check box is made anew and takes its tick from creditor_.
// The text fields are the ones the constructor made, and what is typed in them stays.
QWidget* ActivityAddOrEditPerson::frame()
{
    QList<QWidget*> first{name_, groupField(),
                          new MyCheckBox(creditor_, [this](bool checked) { setCreditor(checked); },
                                         {.title = QStringLiteral("شخص طلبکار میباشد")})};
    // Must keep the constructor's condition for adding this field, as there is nothing under the
    // key for another id.
    if (id() == 0)
        first.append(form().named(kDebt));
    first << phone_ << address_ << location_;
    const QList<QWidget*> sections{
        new MyExpandLayout(first, QStringLiteral("اطلاعات اولیه")),
        new MyExpandLayout({info_, postalCode_, birthday_, codeMelli_, codeEghtesadi_, link_},
                           QStringLiteral("اطلاعات تکمیلی")),
    };
    const QString title = id() <= 0 ? QStringLiteral("افزودن شخص") : QStringLiteral("ویرایش شخص");
    return MyScaffold::getAddEditUi([this] { save(); }, sections, this, title, {.img = PageForm::centred(image())});
}

// std::exchange returns the old value of shown_ while setting it, so the first show sees false and
// moves the focus, and later ones see true. For an existing person the id test fails first and the
// focus is left alone.
void ActivityAddOrEditPerson::showEvent(QShowEvent* event)
{
    RecordEditor::showEvent(event);
    // A new person starts with the name, as the page first shows; later the page keeps
    // the keyboard where the user left it.
    if (id() == 0 && !std::exchange(shown_, true))
        name_->setFocus(Qt::OtherFocusReason);
}

QWidget* ActivityAddOrEditPerson::groupField()
{
    QList<QWidget*> chips;
    // std::as_const keeps the loop from detaching the shared list, which a plain range-for over a
    // non-const QList may do.
    for (const qint64 id : std::as_const(groups_)) {
        const PersonGroup_i group = PersonGroup::getInstance(id);
        // A tap on a chip opens the same selection page as a tap on the field around it.
        chips.append(new MyTag(group.NAME + group.EMOJI,
                               {.onTagPressed = [this] { pickGroups(); }, .showCloseIcon = false, .isSelected = true}));
    }
    // Made anew with each drawing, as its chips follow the choice.
    const QString label = QStringLiteral("گروه اشخاص");
    auto* field = new MyEditText(QString(), {.autoFocus = false,
                                             .labelText = label,
                                             .onTap = [this] { pickGroups(); },
                                             .prefixIconData = MyIcons::people(),
                                             .widget = MyWrap::row(chips, {.spacing = 2})});
    field->setAccessibleName(label);
    return field;
}

// The answer replaces groups_ as a whole and is not merged into it. For a choice of {4, 7} where 7
// was removed meanwhile, groups_ becomes {4}.
void ActivityAddOrEditPerson::pickGroups()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = QStringLiteral("person_group"), .is_multi_select = true, .onPicked = guarded([this](const QList<qint64>& chosen) {
            groups_.clear();
            // A group removed on the selection page may still be among its ticks.
            const QList<PersonGroup_i> live = PersonGroup::getPersonGroupArray({.mustReload = true});
            for (const qint64 id : chosen) {
                if (isLive(id, live) && !groups_.contains(id))
                    groups_.append(id);
            }
            // The chips are built from groups_ in groupField(), so without a new drawing the field
            // would still show the former choice.
            draw();
        }), .selected_ids = groups_}));
}

// The side is kept apart from the amount, and save() passes both. An amount of 500 stays 500
// whichever side is ticked, and creditor_ tells which way it counts.
void ActivityAddOrEditPerson::setCreditor(bool creditor)
{
    creditor_ = creditor;
    if (id() == 0)
        form().relabel(kDebt, creditor_ ? QStringLiteral("طلب قبلی") : QStringLiteral("بدهی قبلی"));
    draw();
}

void ActivityAddOrEditPerson::pickLocation()
{
    Common::openActivity(new LocationPickerWidget({.initial = PersonLocation::pointOf(location_->text()),
                                                   .confirmText = QStringLiteral("تایید موقعیت"),
                                                   .onClosed = guarded([this](std::optional<GeoPosition> point) {
                                                       // An empty optional means no point was chosen, and
                                                       // the text already in the field stays.
                                                       if (point)
                                                           location_->setText(PersonLocation::textOf(*point));
                                                   })}));
}

// If both name and phone are taken, the first run stops at the name question. Agreeing clears
// askName_ and starts a second run, which stops at the phone; agreeing again starts a third, which
// writes. Nothing is written while a question is open.
void ActivityAddOrEditPerson::save()
{
    if (name_->text().isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("نام شخص وارد نشده است.")});
        return;
    }
    // The flag is tested first, so an accepted duplicate is not looked up again.
    if (askName_ && Person::isPersonExistByName(name_->text(), id())) {
        askDuplicate(QStringLiteral("قبلا شخصی با این اسم ثبت شده است. آیا مایل هستید ذخیره شود؟"), askName_);
        return;
    }
    // The phone is optional: an empty one is not compared with other persons.
    if (askPhone_ && !phone_->text().isEmpty() && Person::isPersonExistByPhone(phone_->text(), id())) {
        askDuplicate(QStringLiteral("قبلا شخصی با این شماره موبایل ثبت شده است. آیا مایل هستید ذخیره شود؟"), askPhone_);
        return;
    }
    if (id() > 0) {
        finish(PersonSave::update(record()));
        return;
    }
    // Only a new person (0) is offered the opening amount.
    const double opening = id() == 0 ? form().value(kDebt) : 0;
    // onAdded_ goes along with the insert alone; the update above has no new identifier to report.
    finish(PersonSave::insert(record(), {.amount = opening, .creditor = creditor_}), onAdded_);
}

// askAgain must refer to a member of the page, since it is written after this method has returned.
void ActivityAddOrEditPerson::askDuplicate(const QString& text, bool& askAgain)
{
    // The lambda copies a pointer because capturing the reference parameter by value would copy
    // the bool, and clearing that copy would leave the page's flag set.
    bool* const flag = &askAgain;
    MyPopup::dialogAlert(S::attention(), {.desc = text,
                                          .no = QStringLiteral("لغو"),
                                          .no_work = [] {},
                                          .yes = QStringLiteral("ذخیره کن"),
                                          .yes_work = guarded([this, flag] {
                                              *flag = false;
                                              // The flag has to be cleared before this call, or
                                              // the same question would come up again.
                                              save();
                                          })});
}

// Designated initializers must follow the order in which Person_i declares its members, so a new
// field goes in at its declared place and not simply at the end.
Person_i ActivityAddOrEditPerson::record() const
{
    return {
        .ID = id(),
        .NAME = name_->text(),
        .PHONE = phone_->text(),
        .ADDRESS = address_->text(),
        .POSTAL_CODE = postalCode_->text(),
        .PERSON_GROUP = groupText(groups_),
        .BIRTHDAY = birthday_->text(),
        .CODE_SHENASE_MELI = codeMelli_->text(),
        .CODE_EGHTESADI = codeEghtesadi_->text(),
        .LOCATION = location_->text(),
        .LINK = link_->text(),
        .INFO = info_->text(),
    };
}
