/*
 * Edits the shop's slides as pairs of picture link and destination link, and on save sends the
 * complete pairs to the server as one JSON list. The base page reads the list, fills the fields
 * and handles the answer. Saving first looks for forbidden characters in all slots, then gathers
 * the pairs, and refuses to send an empty list.
 */
#include "pages/online/ActivityOnlineSliders.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/online/Slider.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "net/ServerActions.h"

namespace {

// A link is long: a picture's address on the web may run past an ordinary field's limit.
constexpr int kLinkLength = 2000;

} // namespace

ActivityOnlineSliders::ActivityOnlineSliders(QWidget* parent)
    : OnlineSlotsPage(ServerActions::get_slider,
                      {.title = QStringLiteral("اسلایدر"),
                       .firstName = QStringLiteral("edtImgLink"),
                       .firstLabel = QStringLiteral("لینک تصویر "),
                       .firstKey = QStringLiteral("img"),
                       .secondName = QStringLiteral("edtLink"),
                       .secondLabel = QStringLiteral("لینک مقصد "),
                       .secondKey = QStringLiteral("link"),
                       .maxLength = kLinkLength},
                      parent)
{
    refresh();
}

QList<QWidget*> ActivityOnlineSliders::notes() const
{
    const QStringList lines = {
        QStringLiteral("اسلایدر در صفحه اول و بالای سایت قابل مشاهده میباشد."),
        QStringLiteral("در این قسمت میتوانید تصاویر مربوط به اسلایدر را اضافه کنید."),
        QStringLiteral("لینک %1 مربوط به لینک مستقیم تصویر میباشید.").arg(Test::bold(QStringLiteral("تصویر"))),
        QStringLiteral("لینک %1 مربوط به صفحه ای هست که میخواهید کاربر به آن منتقل شود. برای مثال لینک کالا یا ...")
            .arg(Test::bold(QStringLiteral("مقصد"))),
        QStringLiteral("تصاویر باید در اندازه ۴۰۰ در ۱۲۰۰ باشد."),
    };
    // Each call makes new labels, since the frame places them in the page it is building; they
    // must not be kept and handed out twice.
    QList<QWidget*> notes;
    for (const QString& line : lines)
        notes.append(new MyText(Test::bold(QStringLiteral(" * ")) + line));
    return notes;
}

void ActivityOnlineSliders::save()
{
    // All slots are checked before any is gathered, so a bad link stops the save even in a
    // half-filled slot that would not be sent.
    for (int slot = 1; slot <= kSlots; ++slot) {
        for (const QString& link : {second(slot), first(slot)}) {
            const QString found = Common::findIllegalChars(link);
            if (!found.isEmpty()) {
                // The # in the text is only a placeholder for what was found: if that is "&", the
                // message names "&".
                MyPopup::message(S::attention(),
                                 {.desc = QStringLiteral("لینک نمیتواند شامل کاراکتر # باشد.").replace(u'#', found)});
                return;
            }
        }
    }
    QList<Slider> slides;
    // Incomplete slots are passed over and the rest move up, so slots 2 and 4 become the first and
    // second slides.
    for (int slot = 1; slot <= kSlots; ++slot)
        if (!first(slot).isEmpty() && !second(slot).isEmpty())
            slides.append({.img = first(slot), .link = second(slot)});
    // Also reached when every slot is only half filled. Discount codes differ here: their empty
    // list is sent and clears the server's.
    if (slides.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("لینک نمیتواند خالی باشد.")});
        return;
    }
    const QString list = Slider::listJson(slides);
    send([list](QObject* context, CustomHttpClient::Done done) { ServerActions::update_slider(list, context, std::move(done)); });
}
