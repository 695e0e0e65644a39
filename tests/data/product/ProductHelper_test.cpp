#include <gtest/gtest.h>

#include "data/product/ProductHelper.h"
#include "support/AccountFixture.h"

namespace {

using ProductHelperTest = AccountFixture;

TEST_F(ProductHelperTest, QuantitiesInUnitAndSubUnit)
{
    struct Case {
        double main, sub, zarib;
        QString text;
    };
    for (const Case& c : {
             Case{1, 5, 12, QStringLiteral("1 کارتن و 5 عدد")},
             Case{0, 24, 12, QStringLiteral("2 کارتن")},
             Case{0, 7, 12, QStringLiteral("7 عدد")},
             Case{0, 0, 12, QStringLiteral("0 کارتن")},
             Case{2, 17, 12, QStringLiteral("3 کارتن و 5 عدد")},
             Case{0, -7, 12, QStringLiteral("-7 عدد")},                  // a shortage keeps its sign
             Case{-1, -5, 12, QStringLiteral("-1 کارتن و -5 عدد")},
             Case{3.5, 9, 0, QStringLiteral("3.5 کارتن")},               // no factor: the sub quantity is dropped
             Case{0, 0, 0, QStringLiteral("0 کارتن")},
         }) {
        EXPECT_EQ(ProductHelper::getproductInventoryAsString(QStringLiteral("کارتن"), QStringLiteral("عدد"), c.main, c.sub,
                                                             c.zarib),
                  c.text)
            << c.main << " " << c.sub << " " << c.zarib;
    }
}

} // namespace
