#include <QPainterPath>
#include <gtest/gtest.h>

#include "kit/CurvedShape.h"

namespace {

// A quadratic curve (from, control, to) as the painter keeps it: a cubic with these points.
QList<QPointF> cubicOf(QPointF from, QPointF control, QPointF to)
{
    return {from + (control - from) * 2.0 / 3.0, to + (control - to) * 2.0 / 3.0, to};
}

} // namespace

TEST(CurvedShapeTest, OutlineDipsToTheFullHeightAndRisesSteeplyOnTheRight)
{
    const qreal w = 200;
    const qreal h = 100;
    QList<QPointF> expected{{0, 0}, {0, 50}};
    expected += cubicOf({0, 50}, {50, 100}, {100, 100});    // control (W/4, H) to (W/2, H)
    expected += cubicOf({100, 100}, {160, 100}, {200, 50}); // control (0.8 W, H) to (W, H/2)
    expected += {QPointF(200, 0), QPointF(0, 0)};           // up the right side, closed along the top

    const QPainterPath path = CurvedShape::outline({w, h});
    ASSERT_EQ(path.elementCount(), expected.size());
    for (int i = 0; i < path.elementCount(); ++i) {
        EXPECT_NEAR(path.elementAt(i).x, expected.at(i).x(), 1e-9) << "point " << i;
        EXPECT_NEAR(path.elementAt(i).y, expected.at(i).y(), 1e-9) << "point " << i;
    }
    EXPECT_TRUE(path.contains(QPointF(190, 40)));
    EXPECT_FALSE(path.contains(QPointF(190, 70))) << "under the right end of the curve";
    EXPECT_TRUE(path.contains(QPointF(10, 40)));
}

TEST(CurvedShapeTest, TakesTheGivenHeightAndAnyWidth)
{
    CurvedShape shape(150, Qt::red);
    EXPECT_EQ(shape.minimumHeight(), 150);
    EXPECT_EQ(shape.maximumHeight(), 150);
    EXPECT_EQ(shape.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}
