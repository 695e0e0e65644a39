/*
 * Edits the shop's discount codes as pairs of code and percent, and on save turns the complete
 * pairs into one JSON list for the server. The base page owns the fields, the reading and the
 * handling of the answer; the texts, the JSON keys and the checks come from here. Both checks
 * finish before anything is sent, so one bad percent holds back the whole list.
 */
#include "pages/online/ActivityOnlineOffCodes.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/online/OffCode.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "net/ServerActions.h"

ActivityOnlineOffCodes::ActivityOnlineOffCodes(QWidget* parent)
    : OnlineSlotsPage(ServerActions::get_off_code,
                      {.title = QStringLiteral("لیست کد تخفیف"),
                       .firstName = QStringLiteral("edtCode"),
                       .firstLabel = QStringLiteral("کد تخفیف "),
                       .firstKey = QStringLiteral("code"),
                       .secondName = QStringLiteral("edtPercent"),
                       .secondLabel = QStringLiteral("درصد تخفیف "),
                       .secondKey = QStringLiteral("percent")},
                      parent)
{
    // The hint only picks a numeric on-screen keyboard; other text can still be typed or pasted,
    // so save() checks again.
    for (int slot = 1; slot <= kSlots; ++slot)
        secondField(slot)->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    refresh();
}

QList<QWidget*> ActivityOnlineOffCodes::notes() const
{
    return {new MyText(QStringLiteral("در این قسمت میتوانید کد تخفیف ایجاد کنید."))};
}

void ActivityOnlineOffCodes::save()
{
    QList<OffCode> codes;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const OffCode code{.code = first(slot), .percent = second(slot)};
        // A half-filled slot is skipped without a message and leaves no gap: with slots 1 and 3
        // complete, two codes are sent.
        if (code.code.isEmpty() || code.percent.isEmpty())
            continue;
        if (!Test::isDouble(code.percent)) {
            Common::showSnackBar(QStringLiteral("درصد تخفیف باید بصورت عدد و انگلیسی باشد."), MyIcons::info(MyColors::text_always_white()));
            return;
        }
        // 100 itself passes, 100.5 does not.
        if (Test::tDouble(code.percent) > 100) {
            Common::showSnackBar(QStringLiteral("درصد تخفیف نمیتواند بیشتر از ۱۰۰ باشد."), MyIcons::info(MyColors::text_always_white()));
            return;
        }
        codes.append(code);
    }
    const QString list = OffCode::listJson(codes);
    send([list](QObject* context, CustomHttpClient::Done done) { ServerActions::update_off_code(list, context, std::move(done)); });
}
