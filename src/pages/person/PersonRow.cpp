/*
 * Paints one person of the list by hand: picture, group chips, name, balance, an optional activity
 * line and the menu mark. The constructor prepares texts and chips from the record, resizing gives
 * the chips their rectangles, and painting and mouse handling both use those, so a chip reacts
 * exactly where it is drawn. The picture stands at the right edge, the menu mark at the left and
 * the text between them.
 */
#include "pages/person/PersonRow.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/utils/Img.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"

namespace {

// These sizes are shared by sizeHint, placeChips and paintEvent. A line of chips takes kChipHeight
// + 4 = 26 pixels in both the hint and the painting, so a change has to reach both.
constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kMenu = 36;
constexpr int kChipHeight = 22;
constexpr int kChipPadding = 8;
constexpr int kChipSpacing = 4;
constexpr int kNameLine = 26;
constexpr int kLine = 22;
constexpr qreal kChipText = 12;
constexpr qreal kActivityText = 12;
constexpr qreal kNameSize = 15;

QFont chipFont()
{
    return DisplayPrefs::font(kChipText * DisplayPrefs::fontFactor(), 400);
}

QString balanceMarkup(double balance)
{
    // Zero is shown as a debt of the person. A negative balance loses its sign: -2500 appears as
    // 2500 in red under the other caption.
    if (balance >= 0)
        return QStringLiteral("بدهی شخص: ") + Formater::formaterBold(balance) + u' ' + G::currency();
    return QStringLiteral("طلب شخص: ") + Test::red(Formater::formaterBold(-balance)) + u' ' + G::currency();
}

// A line of markup drawn right to left in its box.
void drawMarkup(QPainter& painter, const QRect& box, const QString& markup, qreal size)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(DisplayPrefs::font(size * DisplayPrefs::fontFactor(), 300));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    // Qt mirrors AlignRight in right-to-left text unless AlignAbsolute is set, so both are needed
    // to keep the line at the right edge.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    MyText::setMarkup(document, markup, {.height = 0, .size = size});
    document.setTextWidth(box.width());
    painter.save();
    painter.translate(box.topLeft());
    const QRectF clip(0, 0, box.width(), box.height());
    painter.setClipRect(clip);
    // Text of height 20 in a box of 26 starts 3 pixels down; text taller than the box starts at
    // its top and is clipped.
    const qreal top = std::max(0.0, (box.height() - document.documentLayout()->documentSize().height()) / 2);
    painter.translate(0, top);
    // The painter has moved down by top, so the clip moves back by as much to stay on the box.
    document.drawContents(&painter, clip.translated(0, -top));
    painter.restore();
}

} // namespace

PersonRow::PersonRow(const PersonListRow& person, const PersonRowOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
    , name_(person.name())
    , picture_(new MyImageView(Img::imagePath(Person::preImageName, person.ID),
                               {.circle_mode = true, .icon = MyIcons::person(MyColors::text_gray(), 28), .size = kPicture},
                               this))
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("person_%1").arg(person.ID));
    // The picture belongs to the row's tap, not to a picker of its own.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent does not draw this first entry but makes it anew from shownName, cut to the
    // current width. The entry still counts in the height of the row.
    lines_ << Test::bold(SearchEngin::markMatches(name_, options_.search)) << balanceMarkup(person.BALANCE);
    if (!options_.activity.isEmpty()) {
        const QString since = QStringLiteral(" (") + Common::timeDifferent(MyDate::convertDateTimeToMilli(person.DATE_TIME)) + u')';
        lines_ << options_.activity + Test::small(since);
    }
    // Without a table of groups there are no chips, and an id the table lacks is skipped. The
    // rectangles stay empty until the first resize.
    if (options_.groups != nullptr) {
        for (const qint64 id : PersonListQuery::groupIds(person.group())) {
            const auto found = options_.groups->constFind(id);
            if (found != options_.groups->cend())
                chips_.append({.group = id, .text = found->NAME + found->EMOJI, .rect = {}});
        }
    }
}

QList<qint64> PersonRow::chipGroups() const
{
    QList<qint64> groups;
    for (const Chip& chip : chips_)
        groups.append(chip.group);
    return groups;
}

QRect PersonRow::chipRect(int index) const
{
    return index >= 0 && index < chips_.size() ? chips_[index].rect : QRect();
}

QRect PersonRow::menuRect() const
{
    // The strip has the full height of the row, so the tap area is larger than the painted mark.
    return {kMargin / 2, 0, kMenu, height()};
}

QString PersonRow::shownName() const
{
    // Measured at the size and bold weight the name is painted with, or the shortened text might
    // not fit its line.
    const QFont font = DisplayPrefs::font(kNameSize * DisplayPrefs::fontFactor(),
                                          MyText::getStyle(QStringLiteral("<bold>")).weight.value_or(600));
    const int room = textRight() - (menuRect().right() + kGap);
    return QFontMetrics(font).elidedText(name_, Qt::ElideRight, std::max(0, room));
}

int PersonRow::textRight() const
{
    return width() - kMargin - kPicture - kGap;
}

QSize PersonRow::sizeHint() const
{
    const int chips = chips_.isEmpty() ? 0 : kChipHeight + 4;
    const int text = chips + kNameLine + kLine * int(lines_.size() - 1);
    // Name and balance alone need 26 + 22 = 48 pixels, and 74 with chips. The picture sets the
    // least height, and the two margins add 24.
    return {300, std::max(text, kPicture) + 2 * kMargin};
}

void PersonRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // move takes plain left-based coordinates that the layout direction does not mirror, so the
    // right edge is worked out here.
    picture_->move(width() - kMargin - kPicture, (height() - kPicture) / 2);
    placeChips();
}

void PersonRow::placeChips()
{
    const QFontMetrics metrics(chipFont());
    const int left = menuRect().right() + kGap;
    int right = textRight();
    for (Chip& chip : chips_) {
        const int width = metrics.horizontalAdvance(chip.text) + 2 * kChipPadding;
        // Chips that would run into the menu mark are not drawn.
        chip.rect = right - width < left ? QRect() : QRect(right - width, kMargin, width, kChipHeight);
        // The edge moves on even past a chip that did not fit, which hides all later ones too:
        // with room for 100, chips of 60, 50 and 20 show only the first.
        right -= width + kChipSpacing;
    }
}

void PersonRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same font as in placeChips, whose measured widths would not match the texts otherwise.
    painter.setFont(chipFont());
    for (const Chip& chip : std::as_const(chips_)) {
        if (chip.rect.isNull())
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(MyTag::strong);
        painter.drawRoundedRect(chip.rect, kChipHeight / 2.0, kChipHeight / 2.0);
        painter.setPen(MyTag::light);
        painter.drawText(chip.rect, Qt::AlignCenter, chip.text);
    }

    const int left = menuRect().right() + kGap;
    int top = kMargin + (chips_.isEmpty() ? 0 : kChipHeight + 4);
    const int lineCount = int(lines_.size());
    const int textHeight = kNameLine + kLine * (lineCount - 1);
    const int free = height() - 2 * kMargin - (chips_.isEmpty() ? 0 : kChipHeight + 4) - textHeight;
    // Spare height is split evenly around the text below the chips: 20 extra pixels push it down
    // by 10. A row that is too low starts at the margin.
    top += std::max(0, free / 2);
    for (int i = 0; i < lineCount; ++i) {
        const int lineHeight = i == 0 ? kNameLine : kLine;
        // A long name keeps its start, beside the picture, and loses its end.
        const QString markup = i == 0 ? Test::bold(SearchEngin::markMatches(shownName(), options_.search)) : lines_[i];
        drawMarkup(painter, QRect(left, top, textRight() - left, lineHeight), markup,
                   i == 0 ? kNameSize : i == 1 ? 13 : kActivityText);
        top += lineHeight;
    }

    const QIcon more = MyIcons::more(MyColors::text_gray());
    more.paint(&painter, menuRect().adjusted(6, 0, -6, 0), Qt::AlignCenter);
}

void PersonRow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A press that is released outside the row triggers nothing here.
    if (!rect().contains(at)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The right button opens the menu anywhere on the row, chips included; the left button does so
    // only on the menu strip, which is tested before the chips.
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && menuRect().contains(at))) {
        if (options_.onMenu)
            options_.onMenu();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    for (const Chip& chip : std::as_const(chips_)) {
        if (chip.rect.contains(at)) {
            if (options_.onGroup)
                options_.onGroup(chip.group);
            // Returns even without onGroup, so a tap on a chip does not open the person. Chips
            // without room have empty rectangles and are not hit.
            return;
        }
    }
    if (options_.onOpen)
        options_.onOpen();
}
