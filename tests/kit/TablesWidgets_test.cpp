/*
 * Checks the round pictures Tables makes for accounts and persons by looking at single pixels of
 * the drawn label, and the named variant by its text. The cases go from no picture through a valid
 * one to a file that can't be read as one.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "support/AccountFixture.h"

namespace {

using TablesWidgetsTest = AccountFixture;

QImage circleOf(const QLabel* label)
{
    // Without an alpha channel the pixels can be compared directly with opaque colours.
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

TEST_F(TablesWidgetsTest, CircleImageShowsPictureOrKindIcon)
{
    // No picture: the bank icon in green on white.
    const std::unique_ptr<QLabel> fund(Tables::getCircleImage("fund_acc", 1));
    const QImage plain = circleOf(fund.get());
    EXPECT_EQ(fund->size(), QSize(32, 32));
    // A point near the top edge, clear of the icon, so it shows the ground colour.
    EXPECT_EQ(plain.pixelColor(12, 2), MyColors::bg_white().toRgb());
    EXPECT_TRUE(hasPixel(plain, MyColors::green()));

    // The account's own picture stands for -1.
    QImage red(80, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Saving doesn't create folders, so the path has to exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(G::PROFILE()).path()));
    ASSERT_TRUE(red.save(G::PROFILE(), "JPG"));
    // Without padding the label shrinks from 32 to 24, which makes (12, 12) its centre.
    const std::unique_ptr<QLabel> self(Tables::getCircleImage("person", -1, {.padding = 0}));
    EXPECT_EQ(self->size(), QSize(24, 24));
    const QColor centre = circleOf(self.get()).pixelColor(12, 12);
    // JPEG is lossy and the picture is scaled, so red is checked by limits, not exactly.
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

TEST_F(TablesWidgetsTest, CircleImageByNameShowsTheName)
{
    ASSERT_NE(DB::insert("person", {{"person_id", 4100}, {"name", "مریم"}}, true), 0);
    // No row is inserted for -1; its name comes from the account itself.
    for (const auto& [id, name] : {std::pair<qint64, QString>{4100, "مریم"}, {-1, "فروشگاه آزمایشی"}}) {
        const std::unique_ptr<QWidget> row(Tables::getCircleImageByName(id));
        const MyText* text = row->findChild<MyText*>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().contains(name)) << text->text().toStdString();
    }
}
} // namespace
