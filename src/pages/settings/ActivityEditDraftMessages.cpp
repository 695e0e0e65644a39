/*
 * Edits the message templates in a form whose fields are created and filled in the constructor,
 * then placed on the page by frame(). The two kinds of setting take different paths: the check box
 * writes through to DraftMessages on each change, while the texts stay in their fields until
 * save() hands them over together. Leaving without saving therefore drops text edits but keeps a
 * changed check box.
 */
#include "pages/settings/ActivityEditDraftMessages.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/DraftMessages.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

// The same limit holds for the suffix and for the templates; only the visible lines differ, 1
// against 3.
constexpr int kMaxLength = 1000;
constexpr int kTemplateLines = 3;

} // namespace

ActivityEditDraftMessages::ActivityEditDraftMessages(QWidget* parent)
    : Activity(parent)
    , form_(body())
    , insertName_(DraftMessages::getInsertPersonName())
{
    // Creates a field in form_ and fills it with the stored text. None of them takes the focus by
    // itself, so opening the page does not put the cursor into a template.
    const auto field = [this](const QString& label, const QIcon& icon, int lines, const QString& text) {
        MyEditText* edit = form_.field(label, {.autoFocus = false, .max_lenght = kMaxLength, .max_line = lines,
                                               .prefixIconData = icon});
        edit->setText(text);
        return edit;
    };
    extension_ = field(QStringLiteral("متن پسوند(متنی که در ادامه اسم شخص نوشته میشود. برای مثال علی گرامی)"),
                       MyIcons::person(Qt::black, 24), 1, DraftMessages::getExtensionName());
    debt_ = field(QStringLiteral("متن پیش نویس برای مانده حساب شخص"), MyIcons::attach_money(Qt::black), kTemplateLines,
                  DraftMessages::getDebitDraft());
    sell_ = field(QStringLiteral("متن پیش نویس برای فروش"), MyIcons::sale_tag(Qt::black), kTemplateLines,
                  DraftMessages::getSellDraft());
    recive_ = field(QStringLiteral("متن پیش نویس برای دریافتی"), MyIcons::payment(Qt::black), kTemplateLines,
                    DraftMessages::getReciveDraft());
    buy_ = field(QStringLiteral("متن پیش نویس برای خرید"), MyIcons::shopping_cart(Qt::black, 24), kTemplateLines,
                 DraftMessages::getBuyDraft());
    pay_ = field(QStringLiteral("متن پیش نویس برای پرداختی"), MyIcons::payment(Qt::black), kTemplateLines,
                 DraftMessages::getPayDraft());
    trackingCode_ = field(QStringLiteral("متن پیش نویس برای ارسال کد رهگیری به مشتری"), MyIcons::box(Qt::black),
                          kTemplateLines, DraftMessages::getTrackingCodeDraft());
    // Has to stay last: frame() reads the field pointers, which hold no value until the lines
    // above have set them.
    refresh();
}

QWidget* ActivityEditDraftMessages::frame()
{
    auto* help = new MyHelpBox({.icon = MyIcons::help(MyColors::text_black()), .lines = S::draft_desc().split(u'\n')});
    // Made anew at each call of frame() from insertName_. That is why the handler updates the
    // member as well as the stored setting: a page built again shows the current choice.
    auto* insertName = new MyCheckBox(insertName_,
                                      [this](bool on) {
                                          insertName_ = on;
                                          DraftMessages::setInsertPersonName(on);
                                      },
                                      {.title = QStringLiteral("درج نام شخص و پسوند در متن ارسالی")});
    insertName->setObjectName(QStringLiteral("insertPersonName"));
    // The whole row: held to its own width the caption would wrap around the box.
    insertName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The fields are the ones the constructor made, so typed text does not depend on this
    // function. The order of this list is the order on the page.
    return MyScaffold::getAddEditUi([this] { save(); },
                                    {help, insertName, extension_, debt_, sell_, recive_, buy_, pay_,
                                     trackingCode_},
                                    this, QStringLiteral("متنهای پیشنویس"));
}

void ActivityEditDraftMessages::save()
{
    // Designated initialisers must follow the order in which DraftTexts declares its members,
    // which is not the order on the page. The texts go over as typed, empty ones included.
    const DraftTexts texts{.debit = debt_->text(),
                           .buy = buy_->text(),
                           .sell = sell_->text(),
                           .pay = pay_->text(),
                           .recive = recive_->text(),
                           .trackingCode = trackingCode_->text(),
                           .extensionName = extension_->text()};
    // On failure the page stays open with the texts still in the fields, so the user can try
    // again.
    if (!DraftMessages::save(texts)) {
        MyPopup::message(S::error(), {.desc = S::error_try_again_later()});
        return;
    }
    Common::showSnackBar(QStringLiteral("ذخیره شد."), MyIcons::save(MyColors::text_always_white()));
}
