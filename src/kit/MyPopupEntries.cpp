// MyPopup's entry dialogs (the program's password, a mobile number, a received code), apart from
// the rest: the field they are made of shows its refusals through MyPopup.
#include "kit/MyPopup.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/S.h"
#include "core/prefs/IntroPass.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"
#include "kit/PopupParts.h"

using namespace PopupParts;

namespace {

// A one-line field of the entry dialogs: white text on the dark box.
MyEditText* entryField(const QString& label, int maxLength, bool hidden,
                       std::function<void(const QString&)> onSubmitted = nullptr)
{
    // onSubmitted may be left out, as the password fields do; their dialog saves through its
    // button instead.
    auto* field = new MyEditText(QString(), MyEditTextOptions{.alwaysShowClearBtn = false,
                                                              .labelText = label,
                                                              .max_lenght = maxLength,
                                                              .onSubmitted = std::move(onSubmitted),
                                                              .passText = hidden,
                                                              .textColor = MyColors::text_always_white()});
    field->setAccessibleName(label);
    return field;
}

} // namespace

// Sets, changes or removes the password asked for at the program's start. The stored value decides
// the form: with none there are two fields, otherwise the old password is asked for as well. A
// refused entry shows a message and returns with this dialog still open, so the user can correct
// it.
void MyPopup::enter_password_popup()
{
    // Read once as the dialog opens; the save button later compares against this copy.
    const QString stored = IntroPass::get();
    const QString title = stored.isEmpty() ? QStringLiteral("تنظیم رمز ورود به برنامه")
                                           : QStringLiteral("ویرایش رمز ورود به برنامه");

    QVBoxLayout* layout = nullptr;
    QWidget* content = column(layout);
    layout->setSpacing(10);
    MyEditText* old = stored.isEmpty() ? nullptr : entryField(QStringLiteral("رمز ورود قبلی"), 4, true);
    if (old != nullptr)
        layout->addWidget(old);
    MyEditText* fresh = entryField(QStringLiteral("رمز ورود جدید"), 4, true);
    MyEditText* repeat = entryField(QStringLiteral("تکرار رمز ورود جدید"), 4, true);
    layout->addWidget(fresh);
    layout->addWidget(repeat);

    auto* heading = whiteText(title, 16, true);
    auto* box = new PopupBox(heading, content);
    // Taken before present(), which may delete the box.
    const QPointer<PopupBox> guard(box);
    const QPointer<MyEditText> oldField(old);

    // The new fields are captured as plain pointers because they sit in the same box as the button
    // and so exist whenever it can be clicked. The old field may be missing from the start, hence
    // its guarded pointer.
    layout->addWidget(dialogButton(QStringLiteral("ذخیره"), [guard, stored, oldField, fresh, repeat] {
        if (!stored.isEmpty() && oldField != nullptr && oldField->text() != stored) {
            message(S::attention(), {.desc = QStringLiteral("رمز قبلی بدرستی وارد نشده است.")});
            return;
        }
        // The repeat is compared before the length is looked at, so two different entries of 3
        // characters are reported as a mismatch, not as too short.
        const QString password = fresh->text();
        if (password != repeat->text()) {
            message(S::attention(), {.desc = QStringLiteral("تکرار رمز صحیح نمیباشد.")});
            return;
        }
        // Two empty fields mean that the password is to be removed. The request_intro_pass setting
        // is put to "0", and the empty text then passes the length check below and is stored.
        if (password.isEmpty())
            MyPreferences::setString(QStringLiteral("request_intro_pass"), QStringLiteral("0"));
        // Lengths 0 and 4 pass; 1 to 3 are refused before anything is stored.
        if (password.size() != 0 && password.size() != 4) {
            message(S::attention(), {.desc = QStringLiteral("رمز ورود باید ۴ رقمی باشد.")});
            return;
        }
        IntroPass::set(password);
        // This dialog is closed before the confirmation is shown, so the confirmation does not
        // open above a form that is already done with.
        closeBox(guard);
        message(S::attention(), {.desc = QStringLiteral("رمز ورود با موفقبت ذخیره شد.")});
    }));
    (old != nullptr ? old : fresh)->setFocus();
    present(box, true);
}

void MyPopup::enter_mobile(std::function<void(const QString&)> action)
{
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(layout);
    layout->addSpacing(25);
    layout->addWidget(whiteText(QStringLiteral("لطفا شماره موبایل خود را وارد کنید."), 14));
    layout->addSpacing(15);
    auto* box = new PopupBox(whiteText(QStringLiteral("ورود با شماره موبایل"), 16, true), content);
    const QPointer<PopupBox> guard(box);
    // One check serves both ways of sending, the field's own submit and the button. 09123456789
    // has 11 characters and passes; 9123456789 has 10 and is refused, with the dialog left open.
    const auto submit = [guard, action](const QString& number) {
        if (number.size() != 11 || !number.startsWith(QStringLiteral("09"))) {
            mobileNumberIncorrect();
            return;
        }
        // Here the action runs before the box closes, the reverse of dialogAlert. The guard covers
        // an action that has already taken the box away.
        if (action)
            action(number);
        closeBox(guard);
    };
    // The field is made after the box because its submit handler needs the guard. Adding it to the
    // layout now still places it inside the box, which already owns the content.
    MyEditText* field = entryField(QStringLiteral("شماره موبایل"), 11, false, submit);
    layout->addWidget(field);
    layout->addSpacing(10);
    layout->addWidget(dialogButton(QStringLiteral("ارسال"), [field, submit] { submit(field->text()); }));
    field->setFocus();
    present(box, true);
}

void MyPopup::enter_recived_code(std::function<void(const QString&)> action)
{
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(layout);
    layout->addSpacing(25);
    layout->addWidget(whiteText(QStringLiteral("لطفا کد دریافتی را وارد کنید."), 14));
    layout->addSpacing(15);
    // A stray tap must not lose the code the user is typing.
    auto* box = new PopupBox(whiteText(QStringLiteral("کد تایید"), 16, true), content);
    const QPointer<PopupBox> guard(box);
    // The code goes to the action as typed, with no check of its length here; the box then closes
    // whatever the action made of it.
    const auto submit = [guard, action](const QString& code) {
        if (action)
            action(code);
        closeBox(guard);
    };
    // Made before the field but added to the layout after it, so the row stands below.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    MyEditText* field = entryField(QStringLiteral("کد تایید"), 6, false, submit);
    layout->addWidget(field);
    layout->addSpacing(10);
    buttons->addWidget(dialogButton(QStringLiteral("ارسال"), [field, submit] { submit(field->text()); }));
    buttons->addWidget(dialogButton(QStringLiteral("لغو"), [guard] { closeBox(guard); }));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    field->setFocus();
    // Passing false turns off closing by a tap outside or by Escape, which is why this dialog
    // carries a cancel button of its own.
    present(box, false);
}
