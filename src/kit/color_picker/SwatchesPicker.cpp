/*
 * Shows a fixed table of colours as a scrolling grid of circles and reports the one that is
 * clicked. The table is built once and shared; a colour's index in it decides its cell. cellRect
 * turns an index into a place for painting and indexAt turns a place back into an index for the
 * mouse, so the two must agree on cell size, scroll offset and column direction. A press stores
 * its index in pressed_, and the release compares against it.
 */
#include "kit/color_picker/SwatchesPicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <array>

#include "kit/color_picker/PickerPainter.h"

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 333;
// Gap between a cell's edge and its circle, so neighbouring circles stand twice this apart.
constexpr int kInset = 8;

QColor rgb(QRgb value)
{
    // The tables hold colours without alpha; the top byte is set here, or they would be fully
    // transparent.
    return QColor::fromRgba(0xFF000000u | value);
}

// Shades 50 to 900 of one hue, then its accents A100, A200, A400 and A700 when it has them.
struct Hue {
    // Written as 0xRRGGBB; rgb() makes them opaque.
    std::array<QRgb, 10> shades;
    std::array<QRgb, 4> accents;
};

// Red to deep orange, which have accents, then brown, grey and blue grey, which have none.
const std::array<Hue, 19> kHues{{
    {{0xFFEBEE, 0xFFCDD2, 0xEF9A9A, 0xE57373, 0xEF5350, 0xF44336, 0xE53935, 0xD32F2F, 0xC62828, 0xB71C1C},
     {0xFF8A80, 0xFF5252, 0xFF1744, 0xD50000}},
    {{0xFCE4EC, 0xF8BBD0, 0xF48FB1, 0xF06292, 0xEC407A, 0xE91E63, 0xD81B60, 0xC2185B, 0xAD1457, 0x880E4F},
     {0xFF80AB, 0xFF4081, 0xF50057, 0xC51162}},
    {{0xF3E5F5, 0xE1BEE7, 0xCE93D8, 0xBA68C8, 0xAB47BC, 0x9C27B0, 0x8E24AA, 0x7B1FA2, 0x6A1B9A, 0x4A148C},
     {0xEA80FC, 0xE040FB, 0xD500F9, 0xAA00FF}},
    {{0xEDE7F6, 0xD1C4E9, 0xB39DDB, 0x9575CD, 0x7E57C2, 0x673AB7, 0x5E35B1, 0x512DA8, 0x4527A0, 0x311B92},
     {0xB388FF, 0x7C4DFF, 0x651FFF, 0x6200EA}},
    {{0xE8EAF6, 0xC5CAE9, 0x9FA8DA, 0x7986CB, 0x5C6BC0, 0x3F51B5, 0x3949AB, 0x303F9F, 0x283593, 0x1A237E},
     {0x8C9EFF, 0x536DFE, 0x3D5AFE, 0x304FFE}},
    {{0xE3F2FD, 0xBBDEFB, 0x90CAF9, 0x64B5F6, 0x42A5F5, 0x2196F3, 0x1E88E5, 0x1976D2, 0x1565C0, 0x0D47A1},
     {0x82B1FF, 0x448AFF, 0x2979FF, 0x2962FF}},
    {{0xE1F5FE, 0xB3E5FC, 0x81D4FA, 0x4FC3F7, 0x29B6F6, 0x03A9F4, 0x039BE5, 0x0288D1, 0x0277BD, 0x01579B},
     {0x80D8FF, 0x40C4FF, 0x00B0FF, 0x0091EA}},
    {{0xE0F7FA, 0xB2EBF2, 0x80DEEA, 0x4DD0E1, 0x26C6DA, 0x00BCD4, 0x00ACC1, 0x0097A7, 0x00838F, 0x006064},
     {0x84FFFF, 0x18FFFF, 0x00E5FF, 0x00B8D4}},
    {{0xE0F2F1, 0xB2DFDB, 0x80CBC4, 0x4DB6AC, 0x26A69A, 0x009688, 0x00897B, 0x00796B, 0x00695C, 0x004D40},
     {0xA7FFEB, 0x64FFDA, 0x1DE9B6, 0x00BFA5}},
    {{0xE8F5E9, 0xC8E6C9, 0xA5D6A7, 0x81C784, 0x66BB6A, 0x4CAF50, 0x43A047, 0x388E3C, 0x2E7D32, 0x1B5E20},
     {0xB9F6CA, 0x69F0AE, 0x00E676, 0x00C853}},
    {{0xF1F8E9, 0xDCEDC8, 0xC5E1A5, 0xAED581, 0x9CCC65, 0x8BC34A, 0x7CB342, 0x689F38, 0x558B2F, 0x33691E},
     {0xCCFF90, 0xB2FF59, 0x76FF03, 0x64DD17}},
    {{0xF9FBE7, 0xF0F4C3, 0xE6EE9C, 0xDCE775, 0xD4E157, 0xCDDC39, 0xC0CA33, 0xAFB42B, 0x9E9D24, 0x827717},
     {0xF4FF81, 0xEEFF41, 0xC6FF00, 0xAEEA00}},
    {{0xFFFDE7, 0xFFF9C4, 0xFFF59D, 0xFFF176, 0xFFEE58, 0xFFEB3B, 0xFDD835, 0xFBC02D, 0xF9A825, 0xF57F17},
     {0xFFFF8D, 0xFFFF00, 0xFFEA00, 0xFFD600}},
    {{0xFFF8E1, 0xFFECB3, 0xFFE082, 0xFFD54F, 0xFFCA28, 0xFFC107, 0xFFB300, 0xFFA000, 0xFF8F00, 0xFF6F00},
     {0xFFE57F, 0xFFD740, 0xFFC400, 0xFFAB00}},
    {{0xFFF3E0, 0xFFE0B2, 0xFFCC80, 0xFFB74D, 0xFFA726, 0xFF9800, 0xFB8C00, 0xF57C00, 0xEF6C00, 0xE65100},
     {0xFFD180, 0xFFAB40, 0xFF9100, 0xFF6D00}},
    {{0xFBE9E7, 0xFFCCBC, 0xFFAB91, 0xFF8A65, 0xFF7043, 0xFF5722, 0xF4511E, 0xE64A19, 0xD84315, 0xBF360C},
     {0xFF9E80, 0xFF6E40, 0xFF3D00, 0xDD2C00}},
    {{0xEFEBE9, 0xD7CCC8, 0xBCAAA4, 0xA1887F, 0x8D6E63, 0x795548, 0x6D4C41, 0x5D4037, 0x4E342E, 0x3E2723}, {}},
    {{0xFAFAFA, 0xF5F5F5, 0xEEEEEE, 0xE0E0E0, 0xBDBDBD, 0x9E9E9E, 0x757575, 0x616161, 0x424242, 0x212121}, {}},
    {{0xECEFF1, 0xCFD8DC, 0xB0BEC5, 0x90A4AE, 0x78909C, 0x607D8B, 0x546E7A, 0x455A64, 0x37474F, 0x263238}, {}},
}};
// How many hues at the front of kHues have accents. The hues after them hold zeros there, which
// would come out as black swatches, so a new hue with accents must go before them and this count
// must grow.
constexpr std::size_t kAccented = 16;
constexpr std::size_t kMainShade = 5;   // 500
constexpr std::size_t kMainAccent = 1;  // A200

// The order is the order on screen: transparent, 7 blacks, 7 whites, 19 main shades, 16 main
// accents, then each hue's shades and accents in turn. That makes 50 + 190 + 64 = 304 entries.
QList<QColor> buildSwatches()
{
    QList<QColor> table{QColor::fromRgba(0x00000000)};
    // Black leaves the colour bits at zero, so the alpha alone is enough: 0x8A becomes 0x8A000000.
    // fromRgba is needed because the QColor constructor for a QRgb ignores alpha.
    for (const QRgb alpha : {0xFFu, 0xDDu, 0x8Au, 0x73u, 0x61u, 0x42u, 0x1Fu})
        table << QColor::fromRgba(alpha << 24);
    // The shift binds tighter than the or, so 0xB3 becomes 0xB3FFFFFF, white at about 70%.
    for (const QRgb alpha : {0xFFu, 0xB3u, 0x8Au, 0x4Du, 0x3Du, 0x1Fu, 0x1Au})
        table << QColor::fromRgba(alpha << 24 | 0xFFFFFFu);
    for (const Hue& hue : kHues)
        table << rgb(hue.shades[kMainShade]);
    for (std::size_t i = 0; i < kAccented; ++i)
        table << rgb(kHues[i].accents[kMainAccent]);
    for (std::size_t i = 0; i < kHues.size(); ++i) {
        for (const QRgb shade : kHues[i].shades)
            table << rgb(shade);
        if (i < kAccented) {
            for (const QRgb accent : kHues[i].accents)
                table << rgb(accent);
        }
    }
    return table;
}

} // namespace

const QList<QColor>& SwatchesPicker::swatches()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QColor> table = buildSwatches();
    return table;
}

SwatchesPicker::SwatchesPicker(std::function<void(const QColor&)> onChanged, QWidget* parent)
    : QAbstractScrollArea(parent)
    , onChanged_(std::move(onChanged))
{
    setFixedSize(kWidth, kHeight);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets what lies behind show between the circles and through the translucent swatches.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    updateScrollRange();
}

int SwatchesPicker::cellSize() const
{
    // Whole pixels, rounded down; what is left of the width stays as a strip on the right that
    // belongs to no cell.
    return viewport()->width() / kColumns;
}

void SwatchesPicker::updateScrollRange()
{
    // Rounded up, so a last row that is only partly filled can still be scrolled to.
    const int rows = int((swatches().size() + kColumns - 1) / kColumns);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(cellSize() / 2);
    // The furthest offset puts the bottom of the last row at the bottom of the viewport. A grid
    // that fits gives 0 instead of a negative range.
    verticalScrollBar()->setRange(0, std::max(0, rows * cellSize() - viewport()->height()));
}

// The grid reads in the page's direction: the first swatch is top right in Persian.
int SwatchesPicker::visualColumn(int column) const
{
    // Applying it twice gives the column back, so cellRect and indexAt can use the same function
    // for opposite directions.
    return isRightToLeft() ? kColumns - 1 - column : column;
}

QRect SwatchesPicker::cellRect(int index) const
{
    // In viewport coordinates: with cells of 40 and a scroll of 60, row 2 starts at 80 - 60 = 20.
    // Rows above the view get a negative top.
    const int size = cellSize();
    return {visualColumn(index % kColumns) * size, index / kColumns * size - verticalScrollBar()->value(), size,
            size};
}

// The whole square cell counts, not just its circle. Returns -1 where there is no swatch.
int SwatchesPicker::indexAt(QPoint point) const
{
    const int size = cellSize();
    // The size is tested first because it is a divisor below. Negative coordinates are refused,
    // since integer division rounds towards zero and could place them in the first column or row.
    if (size <= 0 || point.x() < 0 || point.x() >= size * kColumns || point.y() < 0)
        return -1;
    // The division must come before the multiplication, as it finds the row. With cells of 40 and
    // a scroll of 60, y = 30 gives 90 / 40 = row 2, matching cellRect.
    const int index = (point.y() + verticalScrollBar()->value()) / size * kColumns + visualColumn(point.x() / size);
    // The free cells after the last swatch have indexes past the table.
    return index < swatches().size() ? index : -1;
}

void SwatchesPicker::itemClick(const QColor& color)
{
    if (onChanged_)
        onChanged_(color);
}

void SwatchesPicker::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range and the steps depend on the viewport's size, so they are worked out again after
    // each resize.
    updateScrollRange();
}

void SwatchesPicker::mousePressEvent(QMouseEvent* event)
{
    // Another button stores -1, so its release picks nothing.
    pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
}

void SwatchesPicker::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap: released on the cell it was pressed on.
    const int index = indexAt(event->position().toPoint());
    // The first test is needed because a press and a release that both miss the grid give -1 and
    // would match.
    if (index >= 0 && index == pressed_)
        itemClick(swatches()[index]);
    // Forgets the press, so a later release cannot match it.
    pressed_ = -1;
}

void SwatchesPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PickerPainter::grey(), 1));
    for (int i = 0; i < swatches().size(); ++i) {
        const QRect cell = cellRect(i);
        // Cells scrolled out of view are skipped, which saves drawing most of the table.
        if (!cell.intersects(viewport()->rect()))
            continue;
        painter.setBrush(swatches()[i]);
        // Shrunk on all sides, so a cell of 40 holds a circle 24 wide. The grey outline is all
        // that shows for the transparent swatch.
        painter.drawEllipse(QRectF(cell).adjusted(kInset, kInset, -kInset, -kInset));
    }
}
