#include "kit/MyPopup.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/prefs/IntroPass.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyIcons.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"
#include "kit/TintedIcon.h"
#include "core/S.h"
#include "kit/MyColors.h"
#include "core/Test.h"

namespace {

MyText* whiteText(const QString& text, qreal size, bool bold = false)
{
    return new MyText(text, MyTextOptions{.bold = bold, .color = MyColors::text_always_white(), .size = size});
}

MyBtn* dialogButton(const QString& caption, std::function<void()> action)
{
    return new MyBtn(std::move(action), Test::bold(caption), MyBtnOptions{.text_size = 14, .type = 3});
}

void closeBox(const QPointer<PopupBox>& box)
{
    if (box != nullptr && MyNavi::navi() != nullptr)
        MyNavi::navi()->closeDialog(box);
}

// A one-line field of the entry dialogs: white text on the dark box.
MyEditText* entryField(const QString& label, int maxLength, bool hidden,
                       std::function<void(const QString&)> onSubmitted = nullptr)
{
    auto* field = new MyEditText(QString(), MyEditTextOptions{.alwaysShowClearBtn = false,
                                                              .labelText = label,
                                                              .max_lenght = maxLength,
                                                              .onSubmitted = std::move(onSubmitted),
                                                              .passText = hidden,
                                                              .textColor = MyColors::text_always_white()});
    field->setAccessibleName(label);
    return field;
}

QWidget* column(QVBoxLayout*& layout)
{
    auto* content = new QWidget;
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return content;
}

} // namespace

void MyPopup::mobileNumberIncorrect()
{
    message(S::error(), {.desc = QStringLiteral("شماره موبایل وارد شده صحیح نمیباشد.\nبرای مثال: 09123456789")});
}

QWidget* MyPopup::titleBadge(const QIcon& icon, int radius)
{
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const int side = radius * 2;
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MyColors::color_attention());
        painter.drawEllipse(QRectF(0, 0, side, side));
        if (!icon.isNull()) {
            constexpr int iconSize = 15;
            const QPixmap glyph = TintedIcon::pixmap(icon, MyColors::color_primary_dark(), iconSize);
            const qreal offset = (side - iconSize) / 2.0;
            painter.drawPixmap(QRectF(offset, offset, iconSize, iconSize), glyph, glyph.rect());
        }
    }
    auto* badge = new QLabel;
    badge->setFixedSize(side, side);
    badge->setPixmap(picture);
    return badge;
}

QWidget* MyPopup::titleRow(const QIcon& icon, const QString& title, int radius, int size)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    MyText* text = whiteText(title, size, true);
    // A long title wraps; the badge stays beside its first line.
    const qreal firstLine = QFontMetricsF(text->font()).height() * text->options().height;
    auto* badge = new QVBoxLayout;
    badge->setContentsMargins(0, std::max(0, qRound((firstLine - 2 * radius) / 2)), 0, 0);
    badge->addWidget(titleBadge(icon, radius));
    badge->addStretch();
    layout->addLayout(badge);
    layout->addWidget(text, 1);
    return row;
}

void MyPopup::present(PopupBox* box, bool dismissible)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr) {
        qWarning() << "MyPopup: no window to show a dialog in";
        delete box;
        return;
    }
    navi->showDialog(box, {.dismissible = dismissible});
}

QWidget* MyPopup::custom(QWidget* titleRow, QWidget* content, CustomDialogOptions options)
{
    auto* box = new PopupBox(titleRow, content);
    if (options.maxWidth > 0)
        box->setMaximumWidth(options.maxWidth);
    const QPointer<PopupBox> shown(box);
    present(box, options.dismissible);
    return shown;
}

void MyPopup::close(QWidget* dialog)
{
    if (dialog != nullptr && MyNavi::navi() != nullptr)
        MyNavi::navi()->closeDialog(dialog);
}

void MyPopup::dialogAlert(const QString& title, DialogAlertOptions options)
{
    const QString yes = options.yes.isEmpty() ? S::yes() : options.yes;
    const QString no = options.no.isEmpty() ? S::no() : options.no;
    const bool closeFirst = options.closePopupAfterClick;

    QVBoxLayout* layout = nullptr;
    QWidget* content = column(layout);
    if (options.extraWidget != nullptr)
        layout->addWidget(options.extraWidget);
    MyText* desc = whiteText(options.desc, 14);
    desc->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(desc);
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    layout->addLayout(buttons);
    if (options.extraBtns != nullptr)
        layout->addWidget(options.extraBtns);

    const QIcon icon = options.title_icon.value_or(MyIcons::check());
    auto* box = new PopupBox(titleRow(icon, title, 12, 16), content);
    const QPointer<PopupBox> guard(box);

    const auto yesWork = options.yes_work;
    buttons->addWidget(dialogButton(yes, [guard, closeFirst, yesWork] {
        if (closeFirst)
            closeBox(guard);
        if (yesWork)
            yesWork();
    }), 1);
    if (options.no_work) {
        const auto noWork = options.no_work;
        buttons->addWidget(dialogButton(no, [guard, closeFirst, noWork] {
            if (closeFirst)
                closeBox(guard);
            noWork();
        }), 1);
    }
    // Enter always closes; it runs the yes action only where the yes button would close too.
    box->setEnterAction([guard, closeFirst, yesWork] {
        closeBox(guard);
        if (closeFirst && yesWork)
            yesWork();
    });
    present(box, true);
}

void MyPopup::message(const QString& title, MessageOptions options)
{
    dialogAlert(title, {.desc = options.desc,
                        .title_icon = options.title_icon,
                        .yes = S::ok(),
                        .yes_work = std::move(options.onClick)});
}

void MyPopup::listAlert(const QList<BottomSheetStruct>& rows, const ListAlertOptions& options)
{
    // The rows start on the box's own padding, so their texts line up under the title's.
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(layout);
    if (!options.desc.isEmpty()) {
        MyText* desc = whiteText(options.desc, 12);
        desc->setContentsMargins(0, 0, 0, 8);
        layout->addWidget(desc);
    }
    for (const BottomSheetStruct& row : rows)
        layout->addWidget(MyBottomSheet::createRow(row));
    present(new PopupBox(titleRow(options.title_icon, options.title, 10, 17), content), true);
}

void MyPopup::login()
{
    const auto open = [](const std::function<QWidget*()>& make) {
        MyNavi* navi = MyNavi::navi();
        if (navi == nullptr)
            return;
        navi->pop();
        if (!make) {
            qWarning() << "MyPopup::login: the account pages are not registered";
            return;
        }
        navi->push(make());
    };
    listAlert({BottomSheetStruct{.title = S::login(), .icon = MyIcons::login(),
                                 .onTap = [open] { open(MyNavi::knownPages().login); }},
               BottomSheetStruct{.title = S::signup(), .icon = MyIcons::badge(),
                                 .onTap = [open] { open(MyNavi::knownPages().signup); }}},
              {.title = S::user_account(), .title_icon = MyIcons::login()});
}

void MyPopup::noPermision()
{
    dialogAlert(QStringLiteral("دسترسی محدود"),
                {.desc = QStringLiteral("دسترسی به این بخش محدود میباشد."), .title_icon = MyIcons::close(), .yes = S::ok()});
}

void MyPopup::noIntenet()
{
    dialogAlert(S::error(), {.desc = QStringLiteral("خطا در برقراری ارتباط. لطفا اتصال اینترنت را بررسی نمایید."),
                             .title_icon = MyIcons::signalOff(),
                             .yes = S::ok()});
}

void MyPopup::enter_password_popup()
{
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
    const QPointer<PopupBox> guard(box);
    const QPointer<MyEditText> oldField(old);

    layout->addWidget(dialogButton(QStringLiteral("ذخیره"), [guard, stored, oldField, fresh, repeat] {
        if (!stored.isEmpty() && oldField != nullptr && oldField->text() != stored) {
            message(S::attention(), {.desc = QStringLiteral("رمز قبلی بدرستی وارد نشده است.")});
            return;
        }
        const QString password = fresh->text();
        if (password != repeat->text()) {
            message(S::attention(), {.desc = QStringLiteral("تکرار رمز صحیح نمیباشد.")});
            return;
        }
        if (password.isEmpty())
            MyPreferences::setString(QStringLiteral("request_intro_pass"), QStringLiteral("0"));
        if (password.size() != 0 && password.size() != 4) {
            message(S::attention(), {.desc = QStringLiteral("رمز ورود باید ۴ رقمی باشد.")});
            return;
        }
        IntroPass::set(password);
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
    const auto submit = [guard, action](const QString& number) {
        if (number.size() != 11 || !number.startsWith(QStringLiteral("09"))) {
            mobileNumberIncorrect();
            return;
        }
        if (action)
            action(number);
        closeBox(guard);
    };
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
    const auto submit = [guard, action](const QString& code) {
        if (action)
            action(code);
        closeBox(guard);
    };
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
    present(box, false);
}
