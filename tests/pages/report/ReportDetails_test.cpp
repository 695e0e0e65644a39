/*
 * Opens the report list page on rows placed by hand in the shared Report::arrayAll() and checks
 * what it draws. The rows and the title have to be set before the page is constructed, since no
 * report is run here. The tests cover pictures and fallback icons, rows that open a record and
 * rows that don't, an empty report, and a very long one whose row widgets are built on demand.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/person/Person.h"
#include "data/report/Report.h"
#include "data/utils/Img.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/report/ReportDetailRow.h"
#include "pages/report/ReportDetails.h"
#include "support/DialogHelpers.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"
#include "support/TestPictures.h"
#include "support/TestWindow.h"

namespace {

// A strong red that survives lossy JPEG encoding: the checks ask for red above 150 and green below
// 90, well away from the 200 and 30 written here.
const QColor kPictureColour(200, 30, 30);

class ReportDetailsTest : public PageFixture {
protected:
    void TearDown() override
    {
        // The rows are static, and the empty-report test sets none of its own, so rows left over
        // from another test would show up there.
        Report::arrayAll().clear();
        PageFixture::TearDown();
    }

    static ReportDetailRow* row(const ReportDetails* page, int index)
    {
        return qobject_cast<ReportDetailRow*>(page->list()->rowWidget(index));
    }

    // The colour near the picture's top edge: the file's, or the ground behind an icon.
    static QColor pictureColour(const ReportDetailRow* row)
    {
        // The drawn widget is grabbed, so this sees what the user sees. The sample is taken in the
        // middle, six pixels below the top, from the image's own size, which keeps it centred on
        // scaled screens too.
        const QImage shot = row->picture()->grab().toImage();
        return shot.pixelColor(shot.width() / 2, 6);
    }
};

TEST_F(ReportDetailsTest, RowsShowPictureOrIconNameAndLinesAndOpenTheirRecord)
{
    const qint64 ali = DB::insert(Person::TABLE, {{Person::NAME, QStringLiteral("علی")}}, true);
    // The file's path is built from the prefix and the record id, and the file must exist before
    // the page looks for it.
    ASSERT_TRUE(Img::writePicture(Img::imagePath(Person::preImageName, ali),
                                  TestPictures::encoded(QSize(60, 60), "JPEG", kPictureColour)));
    Report::reportTitle() = QStringLiteral("بدهکاران");
    // The three rows differ on purpose: a full one, one with the same picture prefix but neither a
    // picture file, a line nor a view, and one with two lines and another icon.
    Report::arrayAll() = {
        {.id = ali,
         .name = QStringLiteral("نام: علی"),
         .line1 = QStringLiteral("مانده: <bold>600<//bold> تومان"),
         .imagePrefix = Person::preImageName,
         .view = Person::TABLE,
         .icon = ReportDetailStruct::Icon::Person},
        {.id = 5, .name = QStringLiteral("بی‌صفحه"), .imagePrefix = Person::preImageName},
        {.id = 6, .name = QStringLiteral("کالا"), .line1 = QStringLiteral("گروه\nموجودی: 2"),
         .line2 = QStringLiteral("زمان: 1403/01/10"), .imagePrefix = QStringLiteral("product_"),
         .icon = ReportDetailStruct::Icon::Cart},
    };
    auto* page = open(new ReportDetails);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("بدهکاران"), page));
    ASSERT_EQ(page->list()->rowCount(), 3);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("ReportDetails_rows"));

    const ReportDetailRow* first = row(page, 0);
    const ReportDetailRow* bare = row(page, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(first->nameText()->text(), QStringLiteral("نام: علی"));
    ASSERT_EQ(first->lines().size(), 1);
    // The amount is wrapped in bold markup in the row's data, so the text is compared with the
    // markup removed.
    EXPECT_EQ(DialogHelpers::plain(first->lines().first()->text()), QStringLiteral("مانده: 600 تومان"));
    // Empty line1 and line2 leave no text widgets behind.
    EXPECT_TRUE(bare->lines().isEmpty());
    // line1 contains a line break but still counts as one text, so line1 and line2 give 2.
    EXPECT_EQ(row(page, 2)->lines().size(), 2);
    // The record's own picture, else the row's icon on the plain ground.
    EXPECT_GT(pictureColour(first).red(), 150);
    EXPECT_LT(pictureColour(first).green(), 90);
    EXPECT_NE(pictureColour(bare), pictureColour(first));
    // This row sets no icon of its own, and the page must still draw one in place of the missing
    // picture.
    EXPECT_FALSE(bare->picture()->options().icon.isNull());

    // A row without a view takes no tap.
    QTest::mouseClick(row(page, 1), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(currentPage(), page);

    QTest::mouseClick(row(page, 0), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(top<ActivityViewPerson>(), nullptr);
    // Renames the person while the list lies underneath. The list shows the text stored in its
    // row, so the old name is expected on return.
    DB::update(Person::TABLE, {{Person::NAME, QStringLiteral("علی تازه")}}, {{Person::ID, ali}}, true);
    window().navi()->pop();
    TestWindow::settle();
    // The same rows drawn again: the texts wait for the next dispatch.
    ASSERT_EQ(currentPage(), page);
    ASSERT_NE(row(page, 0), nullptr);
    EXPECT_EQ(row(page, 0)->nameText()->text(), QStringLiteral("نام: علی"));
    EXPECT_EQ(page->list()->rowCount(), 3);
}

TEST_F(ReportDetailsTest, NoRowsGiveTheTitleAlone)
{
    Report::reportTitle() = QStringLiteral("خریدها");
    // With no rows set, the page has to open normally and still show its title.
    auto* page = open(new ReportDetails);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("خریدها"), page));
    Screenshots::save(window().window(), QStringLiteral("ReportDetails_empty"));
}

TEST_F(ReportDetailsTest, ManyRowsOpenAtOnceBuildingOnlyThoseInView)
{
    // The ids belong to no seeded records; what matters here is the number of rows.
    QList<ReportDetailStruct> rows(200000);
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = {.id = i + 1, .name = QString::number(i), .line1 = QStringLiteral("سطر")};
    Report::arrayAll() = rows;
    auto* page = open(new ReportDetails);
    TestWindow::settle();
    EXPECT_EQ(page->list()->rowCount(), 200000);
    // rowCount() covers the data, builtRows() the widgets that exist. The limit of 100 leaves room
    // for a tall window yet fails at once if all 200000 rows were built.
    EXPECT_LT(page->list()->builtRows().size(), 100);
}

} // namespace
