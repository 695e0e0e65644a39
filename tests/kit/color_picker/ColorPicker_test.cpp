#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/Activity.h"
#include "kit/MyColors.h"
#include "kit/color_picker/ColorPicker.h"
#include "kit/color_picker/HSVPicker.h"
#include "kit/color_picker/HexPicker.h"
#include "kit/color_picker/PalettePicker.h"
#include "kit/color_picker/PaletteSaturationPicker.h"
#include "kit/color_picker/RGBPicker.h"
#include "kit/color_picker/SliderPicker.h"
#include "kit/color_picker/SwatchesPicker.h"
#include "kit/color_picker/WheelPicker.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

class ColorPickerTest : public TempHome {};

// A picker on the window's page, 300 wide as the colour dialog shows it, with every
// colour it reports.
struct Placed {
    ColorPicker* picker = nullptr;
    QList<QColor> reported;
};

std::unique_ptr<Placed> place(TestWindow& w, const QColor& start, Picker mode)
{
    auto placed = std::make_unique<Placed>();
    Placed* target = placed.get();
    placed->picker = new ColorPicker([target](const QColor& c) { target->reported << c; }, start, mode);
    placed->picker->setFixedWidth(mode == Picker::swatches ? 470 : 300);
    // The picker lives on the dark colour dialog.
    w.root()->setAutoFillBackground(true);
    w.root()->setPalette(QPalette(MyColors::color_primary_dark()));
    auto* layout = w.root()->layout() != nullptr ? w.root()->layout() : new QVBoxLayout(w.root());
    layout->addWidget(placed->picker);
    TestWindow::settle();
    return placed;
}

// A drag as a user makes it: press, moves through the points, release at the last.
void drag(QWidget* target, const QList<QPoint>& points)
{
    QTest::mousePress(target, Qt::LeftButton, {}, points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        QTest::mouseMove(target, points[i]);
    QTest::mouseRelease(target, Qt::LeftButton, {}, points.last());
    TestWindow::settle();
}

void submit(HexPicker* hex, const QString& code)
{
    hex->editor()->setFocus();
    hex->editor()->selectAll();
    QTest::keyClicks(hex->editor(), code);
    QTest::keyClick(hex->editor(), Qt::Key_Return);
    TestWindow::settle();
}

template <typename View>
View* viewOf(const Placed& placed)
{
    return qobject_cast<View*>(placed.picker->view());
}

QPoint at(QPointF point)
{
    return point.toPoint();
}

} // namespace

TEST_F(ColorPickerTest, CodeIsTakenOnEnter)
{
    struct Case {
        const char* code;
        bool readable;
    };
    const Case cases[] = {
        {"3f51b5", true}, {"#3F51B5", true}, {"FF3F51B5", true}, {"003f51b5", true}, {"3F51B5", true},
        {"3F51B", false}, {"GG0000", false}, {"", false},
    };
    const QColor start = QColor::fromRgba(0x80123456);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TestWindow w;
        auto placed = place(w, start, Picker::paletteSaturation);
        HexPicker* hex = placed->picker->hexPicker();
        EXPECT_EQ(hex->editor()->text(), QStringLiteral("123456"));
        hex->editor()->setFocus();
        hex->editor()->selectAll();
        QTest::keyClicks(hex->editor(), QString::fromLatin1(c.code));
        EXPECT_TRUE(placed->reported.isEmpty());  // typing alone changes nothing
        QTest::keyClick(hex->editor(), Qt::Key_Return);
        ASSERT_EQ(placed->reported.size(), 1);
        const QRgb expected = c.readable ? 0x803F51B5 : 0x80123456;
        EXPECT_EQ(placed->reported.first().rgba(), expected);  // the start alpha stays
        EXPECT_EQ(placed->picker->color().rgba(), expected);
        EXPECT_EQ(hex->editor()->text(), c.readable ? QStringLiteral("3F51B5") : QStringLiteral("123456"));
    }
}

// Every change but a swatch keeps the alpha of the colour shown.
TEST_F(ColorPickerTest, AlphaSurvivesEveryChangeButASwatch)
{
    const QColor start = QColor::fromRgba(0x663F51B5);
    TestWindow w;
    auto palette = place(w, start, Picker::paletteSaturation);
    auto* saturation = viewOf<PaletteSaturationPicker>(*palette);
    ASSERT_NE(saturation, nullptr);
    drag(saturation->palette(), {QPoint(40, 40), QPoint(120, 60), QPoint(200, 100)});
    drag(saturation->slider(), {QPoint(150, 20), QPoint(100, 20)});
    submit(palette->picker->hexPicker(), QStringLiteral("00ff00"));
    ASSERT_EQ(palette->reported.size(), 5);  // a press and two moves, one move, one code
    for (const QColor& c : palette->reported)
        EXPECT_EQ(c.alpha(), 0x66) << c.name(QColor::HexArgb).toStdString();

    TestWindow w2;
    auto wheel = place(w2, start, Picker::wheel);
    auto* view = viewOf<WheelPicker>(*wheel);
    const QPointF c = view->centre();
    drag(view, {at(c), at(c + QPointF(5, 5)), at(c + QPointF(20, -10))});
    drag(view, {at(c + QPointF(view->ringRadius(), 0)), at(c + QPointF(0, view->ringRadius()))});
    ASSERT_EQ(wheel->reported.size(), 5);  // the press point when a drag starts, then each move
    for (const QColor& reported : wheel->reported)
        EXPECT_EQ(reported.alpha(), 0x66);

    // The transparent swatch gives alpha 0, and every later change keeps it.
    TestWindow w3;
    auto swatches = place(w3, start, Picker::swatches);
    auto* grid = viewOf<SwatchesPicker>(*swatches);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(0).center());
    ASSERT_EQ(swatches->reported.size(), 1);
    EXPECT_EQ(swatches->reported.first().rgba(), 0x00000000u);
    submit(swatches->picker->hexPicker(), QStringLiteral("ff0000"));
    EXPECT_EQ(swatches->reported.last().rgba(), 0x00FF0000u);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(19).center());  // indigo 500
    EXPECT_EQ(swatches->reported.last().rgba(), 0xFF3F51B5u);
}

TEST_F(ColorPickerTest, SliderMapsTheFullWidth)
{
    TestWindow w;
    QList<double> values;
    auto* slider = new SliderPicker(0, [&values](double v) { values << v; }, 0, 255, {Qt::black, Qt::red});
    slider->setFixedWidth(300);
    auto* layout = new QVBoxLayout(w.root());
    layout->addWidget(slider);
    TestWindow::settle();
    const int mid = slider->height() / 2;

    EXPECT_EQ(slider->thumbCentre(), QPointF(14, mid));
    slider->setValue(255);
    EXPECT_EQ(slider->thumbCentre(), QPointF(286, mid));
    slider->setValue(400);  // beyond max: the thumb stays at the end
    EXPECT_EQ(slider->thumbCentre(), QPointF(286, mid));

    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(150, mid));
    EXPECT_TRUE(values.isEmpty());  // a press without a move changes nothing

    drag(slider, {QPoint(150, mid), QPoint(75, mid), QPoint(0, mid), QPoint(-40, mid), QPoint(340, mid)});
    EXPECT_EQ(values, (QList<double>{63.75, 0, 0, 255}));  // one call per move, limited to min…max
}

TEST_F(ColorPickerTest, SlidersOfTheRgbAndHsvViews)
{
    TestWindow w;
    auto rgb = place(w, QColor::fromRgba(0x80102030), Picker::rgb);
    auto* channels = viewOf<RGBPicker>(*rgb);
    const int mid = SliderPicker::kHeight / 2;
    drag(channels->slider(1), {QPoint(10, mid), QPoint(400, mid)});
    EXPECT_EQ(rgb->picker->color().rgba(), 0x8010FF30u);
    drag(channels->slider(0), {QPoint(10, mid), QPoint(-5, mid)});
    EXPECT_EQ(rgb->picker->color().rgba(), 0x8000FF30u);
    Screenshots::save(w.window(), QStringLiteral("color_picker_rgb"));

    TestWindow w2;
    auto hsv = place(w2, QColor(255, 0, 0), Picker::hsv);
    auto* components = viewOf<HSVPicker>(*hsv);
    EXPECT_EQ(components->caption(0), QStringLiteral("0º"));
    EXPECT_EQ(components->caption(1), QStringLiteral("100º"));
    EXPECT_EQ(components->caption(2), QStringLiteral("100º"));
    drag(components->slider(0), {QPoint(10, mid), QPoint(100, mid)});  // hue 120
    EXPECT_EQ(hsv->picker->color(), QColor(0, 255, 0));
    EXPECT_EQ(components->caption(0), QStringLiteral("120º"));
    Screenshots::save(w2.window(), QStringLiteral("color_picker_hsv"));
}

TEST_F(ColorPickerTest, PaletteSaturationEdges)
{
    TestWindow w;
    auto placed = place(w, QColor(0x3F, 0x51, 0xB5), Picker::paletteSaturation);
    auto* view = viewOf<PaletteSaturationPicker>(*placed);
    PalettePicker* palette = view->palette();
    const QRect box = palette->contentsRect();

    // The right edge is hue 360, the same red as 0: read back as 0, the thumb goes left.
    // The saturation stays that of the start colour.
    const double saturation = placed->picker->hsvColor().saturation;
    drag(palette, {box.topRight() + QPoint(-20, 10), box.topRight() + QPoint(30, -5)});
    EXPECT_EQ(placed->picker->color(), (HSVColor{1, 360, saturation, 1}.toColor()));
    EXPECT_EQ(placed->picker->color(), QColor(255, 89, 89));
    EXPECT_EQ(placed->picker->hsvColor().hue, 0);
    EXPECT_EQ(palette->thumbCentre(), QPointF(box.topLeft()));
    Screenshots::save(w.window(), QStringLiteral("color_picker_palette_saturation"));

    // The bottom edge is black: hue and saturation read 0, so thumb and slider go left.
    drag(palette, {box.center(), QPoint(box.center().x(), box.bottom() + 30)});
    EXPECT_EQ(placed->picker->color(), QColor(0, 0, 0));
    EXPECT_EQ(placed->picker->hsvColor(), (HSVColor{1, 0, 0, 0}));
    EXPECT_EQ(palette->thumbCentre().x(), box.left());
    EXPECT_EQ(view->slider()->thumbCentre().x(), SliderPicker::kThumbInset);
    drag(palette, {box.center(), box.center() + QPoint(60, -40)});
    EXPECT_EQ(placed->picker->hsvColor().saturation, 0);  // greys until saturation is raised
    EXPECT_GT(placed->picker->hsvColor().value, 0.5);

    // A press beside the palette, in the thumb's margin, picks nothing.
    const qsizetype before = placed->reported.size();
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(box.center().x(), 5));
    EXPECT_EQ(placed->reported.size(), before);
}

TEST_F(ColorPickerTest, WheelPicksByWhereTheDragStarts)
{
    TestWindow w;
    auto placed = place(w, QColor(0x3F, 0x51, 0xB5), Picker::wheel);
    auto* wheel = viewOf<WheelPicker>(*placed);
    const QPointF c = wheel->centre();
    const double r = wheel->ringRadius();
    EXPECT_EQ(r, 106);
    EXPECT_NEAR(wheel->squareHalf(), 69.3, 0.05);

    const std::pair<QPointF, double> picks[] = {
        {QPointF(r, 0), 0}, {QPointF(0, r), 90}, {QPointF(-r, 0), 180}, {QPointF(0, -r), 270}};
    for (const auto& [offset, hue] : picks) {
        drag(wheel, {at(c + offset * 0.98), at(c + offset)});
        EXPECT_NEAR(placed->picker->hsvColor().hue, hue, 0.6) << hue;
    }
    Screenshots::save(w.window(), QStringLiteral("color_picker_wheel"));

    // Started in the square: saturation and value only, even out over the ring.
    const HSVColor before = placed->picker->hsvColor();
    drag(wheel, {at(c + QPointF(10, -10)), at(c + QPointF(20, -20)), at(c + QPointF(r, -20)), at(c + QPointF(r, -r))});
    EXPECT_NEAR(placed->picker->hsvColor().hue, before.hue, 0.6);
    EXPECT_NEAR(placed->picker->hsvColor().saturation, 1, 0.01);  // limited to the square's edges
    EXPECT_NEAR(placed->picker->hsvColor().value, 1, 0.01);

    // Started on the ring: the hue only, even across the square.
    drag(wheel, {at(c + QPointF(0, -r)), at(c + QPointF(5, -60)), at(c + QPointF(-r, 0))});
    const HSVColor ring = placed->picker->hsvColor();
    drag(wheel, {at(c + QPointF(r, 2)), at(c + QPointF(r, 0)), at(c + QPointF(0, 10)), at(c + QPointF(0, r))});
    EXPECT_NEAR(placed->picker->hsvColor().hue, 90, 0.6);
    EXPECT_NEAR(placed->picker->hsvColor().saturation, ring.saturation, 0.01);
    EXPECT_NEAR(placed->picker->hsvColor().value, ring.value, 0.01);
}

TEST_F(ColorPickerTest, SwatchTable)
{
    const QList<QColor>& table = SwatchesPicker::swatches();
    ASSERT_EQ(table.size(), 304);
    EXPECT_EQ(&table, &SwatchesPicker::swatches());  // built once
    const std::pair<int, QRgb> spots[] = {
        {0, 0x00000000},   {1, 0xFF000000},   {2, 0xDD000000},  {7, 0x1F000000},  {8, 0xFFFFFFFF},
        {14, 0x1AFFFFFF},  {15, 0xFFF44336},  {19, 0xFF3F51B5}, {33, 0xFF607D8B}, {34, 0xFFFF5252},
        {49, 0xFFFF6E40},  {50, 0xFFFFEBEE},  {59, 0xFFB71C1C}, {63, 0xFFD50000}, {64, 0xFFFCE4EC},
        {274, 0xFFEFEBE9}, {293, 0xFF212121}, {303, 0xFF263238},
    };
    for (const auto& [index, argb] : spots)
        EXPECT_EQ(table[index].rgba(), argb) << index;
    // The main shades and accents stand twice: in their group and among their hue's shades.
    EXPECT_EQ(table.count(QColor(0x3F, 0x51, 0xB5)), 2);
    EXPECT_EQ(table.count(QColor(0xFF, 0x52, 0x52)), 2);
}
