/*
 * Lays out one record as a row: picture, a column of texts and at most one button. Taps and right
 * clicks are left to TapRow, so the picture and labels let the mouse through, while the button
 * takes its own clicks. Empty options leave their label or button out.
 */
#include "pages/record/RecordRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

RecordRow::RecordRow(const RecordRowOptions& options, QWidget* parent)
    : TapRow(options.onTap, options.onMenu, parent)
{
    setObjectName(options.key);
    // Right to left puts the picture, added first, at the right edge and the button at the left.
    setLayoutDirection(Qt::RightToLeft);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 6, 12, 6);
    auto* picture = new MyImageView(options.imagePath, {.icon = options.icon, .size = 50});
    // A tap on the picture is a tap on the row.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (!options.title.isEmpty()) {
        auto* name = new MyText(options.title, {.bold = true, .height = 0});
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
    }
    if (!options.subtitle.isEmpty()) {
        auto* under = new MyText(options.subtitle, {.color = MyColors::text_gray(), .height = 0, .size = 13});
        under->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(under);
    }
    // The stretch of 1 gives the texts the spare width, which pushes the button to the row's end.
    line->addLayout(texts, 1);
    // onRemove wins when both callbacks are set. The menu then has no button but still opens by
    // right click, because TapRow received onMenu as well.
    if (options.onRemove) {
        auto* remove = new MyIconButtonSmall(options.onRemove, MyIcons::remove(MyColors::red(), 22));
        remove->setObjectName(QStringLiteral("rowRemove"));
        line->addWidget(remove);
    } else if (options.onMenu) {
        auto* menu = new MyIconButtonSmall(options.onMenu);
        menu->setObjectName(QStringLiteral("rowMenu"));
        line->addWidget(menu);
    }
}

QString RecordRow::priceLine(double price)
{
    return QStringLiteral("قیمت: ") + Formater::formaterBold(price) + u' ' + G::currency();
}
