#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "data/G.h"
#include "kit/MyText.h"
#include "data/DB.h"
#include "data/Tables.h"
#include "support/AccountFixture.h"
#include "kit/MyColors.h"

#include <QFileInfo>
#include <memory>

namespace {

using TablesTest = AccountFixture;

TEST_F(TablesTest, SingleValueLookups)
{
    ASSERT_TRUE(DB::exec("INSERT INTO product (product_id, name, buy_price, zarib, remove) "
                         "VALUES (500, 'کالا', '۱٬۲۰۰', NULL, 1), (501, NULL, '', '', 0)"));
    // Removed rows are found; null, empty and missing give 0 or empty text.
    EXPECT_EQ(Tables::getStringValue("product", "name", 500), "کالا");
    EXPECT_EQ(Tables::getDoubleValue("product", "buy_price", 500), 1200.0);
    EXPECT_EQ(Tables::getIntValue("product", "zarib", 500), 0);
    EXPECT_EQ(Tables::getStringValue("product", "name", 501), "");
    EXPECT_EQ(Tables::getIntValue("product", "buy_price", 501), 0);
    EXPECT_EQ(Tables::getIntValue("product", "remove", 777), 0);
    EXPECT_EQ(Tables::getStringValue("product", "name", 777), "");
    // Names outside the schema never reach SQL.
    EXPECT_EQ(Tables::getStringValue("product", "name FROM setting --", 500), "");
    EXPECT_EQ(Tables::getStringValue("no_table", "name", 500), "");
}

TEST_F(TablesTest, LastRowId)
{
    EXPECT_EQ(Tables::getLastRowId("person"), 1);
    ASSERT_NE(DB::insert("person", {{"person_id", 4000}}, true), 0);
    ASSERT_NE(DB::insert("person", {{"person_id", 3000}}, true), 0);
    ASSERT_TRUE(DB::delete_("person", {{"person_id", 3000}}, true));
    EXPECT_EQ(Tables::getLastRowId("person"), 3000);
}

TEST_F(TablesTest, MustUpdateFlagsOnlyTheRow)
{
    ASSERT_NE(DB::insert("person", {{"person_id", 4000}, {"update_time_milli", "5"}}, false), 0);
    ASSERT_NE(DB::insert("person", {{"person_id", 4001}}, false), 0);
    const QString sql = "SELECT person_id, must_update, send_to_server, update_time_milli FROM person ORDER BY id";
    const QList<QVariantList> before = DB::queryLists(sql);

    Tables::mustUpdate("person", 0);
    Tables::mustUpdate("person", -1);
    EXPECT_EQ(DB::queryLists(sql), before);

    Tables::mustUpdate("person", 4000);
    EXPECT_EQ(DB::queryLists(sql).first(), (QVariantList{4000LL, 1LL, 1LL, "5"}));
    EXPECT_EQ(DB::queryLists(sql).last(), before.last());
}

QImage circleOf(const QLabel* label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

bool hasPixel(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color.toRgb())
                return true;
    return false;
}

TEST_F(TablesTest, CircleImageShowsPictureOrKindIcon)
{
    // No picture: the bank icon in green on white.
    const std::unique_ptr<QLabel> fund(Tables::getCircleImage("fund_acc", 1));
    const QImage plain = circleOf(fund.get());
    EXPECT_EQ(fund->size(), QSize(32, 32));
    EXPECT_EQ(plain.pixelColor(12, 2), MyColors::bg_white().toRgb());
    EXPECT_TRUE(hasPixel(plain, MyColors::green()));

    // The account's own picture stands for -1.
    QImage red(80, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(G::PROFILE()).path()));
    ASSERT_TRUE(red.save(G::PROFILE(), "JPG"));
    const std::unique_ptr<QLabel> self(Tables::getCircleImage("person", -1, {.padding = 0}));
    EXPECT_EQ(self->size(), QSize(24, 24));
    const QColor centre = circleOf(self.get()).pixelColor(12, 12);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);

    // A file that is not a picture: the icon in white on the picture's ground.
    QFile broken(G::imgDir() + "person_77.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const std::unique_ptr<QLabel> person(Tables::getCircleImage("person", 77));
    const QImage fallback = circleOf(person.get());
    EXPECT_EQ(fallback.pixelColor(12, 2), MyColors::color_attention().toRgb());
    EXPECT_TRUE(hasPixel(fallback, MyColors::text_always_white()));
}

TEST_F(TablesTest, CircleImageByNameShowsTheName)
{
    ASSERT_NE(DB::insert("person", {{"person_id", 4100}, {"name", "مریم"}}, true), 0);
    for (const auto& [id, name] : {std::pair<qint64, QString>{4100, "مریم"}, {-1, "فروشگاه آزمایشی"}}) {
        const std::unique_ptr<QWidget> row(Tables::getCircleImageByName(id));
        const MyText* text = row->findChild<MyText*>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().contains(name)) << text->text().toStdString();
    }
}

} // namespace
