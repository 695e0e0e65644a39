/*
 * Builds a row of a detail report from its data: a picture, a name and up to two smaller lines
 * under it. The picture and the name are made in the initialiser list, the lines only if they have
 * text, and each of these lets the mouse through so that the row itself receives the tap.
 */
#include "pages/report/ReportDetailRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/report/ReportDetailStruct.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

namespace {

constexpr int kPicture = 50;

// Add leaves the switch and shares the final return with any value outside the enumeration.
// Without a default label the compiler can warn when a new icon is not handled.
QIcon iconOf(ReportDetailStruct::Icon icon)
{
    const QColor color = MyColors::text_gray();
    switch (icon) {
    case ReportDetailStruct::Icon::Person:
        return MyIcons::person(color, kPicture);
    case ReportDetailStruct::Icon::Cart:
        return MyIcons::shopping_cart(color, kPicture);
    case ReportDetailStruct::Icon::Card:
        return MyIcons::payment(color, kPicture);
    case ReportDetailStruct::Icon::Input:
        return MyIcons::add_shopping_cart(color, kPicture);
    case ReportDetailStruct::Icon::Output:
        return MyIcons::remove_shopping_cart(color, kPicture);
    case ReportDetailStruct::Icon::Money:
        return MyIcons::attach_money(color, kPicture);
    case ReportDetailStruct::Icon::Bank:
        return MyIcons::bank(color, kPicture);
    case ReportDetailStruct::Icon::Add:
        break;
    }
    return MyIcons::add(color, kPicture);
}

// Taps go to the row, not to the texts and the picture over it.
template <typename Control>
Control* passTaps(Control* control)
{
    // Returning the same pointer lets a control be wrapped right where it is created, even in the
    // initialiser list.
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    return control;
}

} // namespace

ReportDetailRow::ReportDetailRow(const ReportDetailStruct& row, std::function<void()> onTap, QWidget* parent)
    : ListRow(std::move(onTap), {}, parent)
    , picture_(passTaps(new MyImageView(Img::imagePath(row.imagePrefix.toString(), row.id),
                                        {.icon = iconOf(row.icon), .size = kPicture})))
    , name_(passTaps(new MyText(row.name.text(), {.color = MyColors::text_black(), .height = 0})))
{
    // Right to left puts the picture, added first, at the right edge.
    setLayoutDirection(Qt::RightToLeft);
    // A row with no view shows the plain arrow; onTap has been handed to ListRow all the same.
    if (row.view.isEmpty())
        setCursor(Qt::ArrowCursor);
    QFont medium = name_->font();
    medium.setWeight(QFont::Medium);
    name_->setFont(medium);

    auto* line = new QHBoxLayout(this);
    // Rows stand slightly apart from their neighbours.
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(12);
    line->addWidget(picture_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name_);
    // An empty text gets no widget and leaves no gap. lines_ therefore holds none, one or two
    // entries, and its first may be line2 when line1 is empty.
    for (const ReportText* shown : {&row.line1, &row.line2}) {
        const QString text = shown->text();
        if (text.isEmpty())
            continue;
        lines_ << passTaps(new MyText(text, {.color = MyColors::text_gray(), .height = 0, .size = 13}));
        texts->addWidget(lines_.last());
    }
    line->addLayout(texts, 1);
}
