/*
 * Builds menu entries that records have in common and runs what they lead to. An entry holds its
 * own copy of the callbacks, so it does not depend on the caller's Removal or page maker staying
 * alive. A removal passes from the permission test through the question to remove(), which reports
 * a failure or runs onRemoved.
 */
#include "pages/record/RecordMenu.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/person/Person.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "pages/product/ItemMenu.h"

void RecordMenu::page(QList<BottomSheetStruct>& rows, const QString& title, const QIcon& icon, std::function<QWidget*()> make)
{
    // The page is made at the tap, not when the menu is built, so an entry nobody taps creates no
    // widget.
    ItemMenu::entry(rows, title, icon, [make = std::move(make)] { Common::openActivity(make()); });
}

void RecordMenu::removal(QList<BottomSheetStruct>& rows, const Removal& removal)
{
    rows.append({.title = removal.caption, .icon = MyIcons::remove(MyColors::text_always_white()), .onTap = [removal] {
                     // Permission is tested at the tap, before the sheet closes, so a refusal
                     // leaves the menu open and never reaches the question.
                     if (removal.denied()) {
                         Access::noPermissionPopup();
                         return;
                     }
                     MyBottomSheet::close();
                     MyPopup::dialogAlert(QStringLiteral("حذف  ") + removal.name,
                                          {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                           .no = S::no(),
                                           .no_work = [] {},
                                           .title_icon = MyIcons::remove(MyColors::text_always_white()),
                                           .yes = S::yes(),
                                           .yes_work = [removal] { remove(removal.remove, removal.onRemoved); }});
                 }});
}

void RecordMenu::remove(const std::function<SaveResult()>& remove, const std::function<void()>& onRemoved)
{
    // A failed result ends here with its message, so onRemoved can count on the record being
    // removed; it may be empty.
    const SaveResult removed = remove();
    if (!removed.ok()) {
        MyPopup::message(removed.title, {.desc = removed.text});
        return;
    }
    if (onRemoved)
        onRemoved();
}

void RecordMenu::askSms(const SmsQuestion& question)
{
    MyBottomSheet::close();
    // Spaces are taken out of the number, so "12 34" shows as "1234"; an empty one is replaced by
    // a note that there is no mobile number.
    const QString mobile = Person::getDefPhone(question.personId).remove(u' ');
    const QString to = Person::getName(question.personId) + QStringLiteral(" (")
        + (mobile.isEmpty() ? QStringLiteral("بدون شماره موبایل") : mobile) + u')';
    QString text = question.text;
    // Tests whether an amount was given, not its size: an amount of 0 is still written into the
    // text.
    if (question.amount)
        text += QStringLiteral(" به مبلغ ") + Formater::formater(*question.amount) + u' ' + G::currency();
    MyPopup::dialogAlert(question.title, {.desc = QStringLiteral("گیرنده: ") + to + u'\n' + QStringLiteral("متن: ") + text,
                                          .no_work = [] {},
                                          .title_icon = MyIcons::sms(Qt::black),
                                          .yes = QStringLiteral("ارسال"),
                                          .yes_work = question.send});
}
