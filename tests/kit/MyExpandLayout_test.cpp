/*
 * Tests a collapsible section, MyExpandLayout, and the AnimatedClipRect that opens and closes its
 * content. open() stacks the given widgets on a fresh page and pushes it, after which geometry and
 * visibility can be read. Clicks on the bar start an animation, so final heights are read only
 * after waitForRest(). The widgets are created with new and passed to the page's layout, which
 * makes them the page's children.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/Activity.h"
#include "kit/AnimatedClipRect.h"
#include "kit/FrameColumns.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

QWidget* field(const QString& text)
{
    auto* label = new MyText(text);
    label->setContentsMargins(8, 4, 8, 4);
    return label;
}

// The colour belongs to the cell that the section wraps round a child, not to the child, so the
// child must already be placed. A cell that paints no ground gives an invalid QColor, which equals
// none of the expected colours.
QColor groundOf(QWidget* child)
{
    QWidget* cell = child->parentWidget();
    return cell->autoFillBackground() ? cell->palette().color(QPalette::Window) : QColor();
}

void waitForRest(const AnimatedClipRect& clip)
{
    // An animation that has not begun also counts as stopped, so call this only after the action
    // that starts it. Running out of the 3 seconds is reported as a failure but does not end the
    // test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clip.animation().state() == QAbstractAnimation::Stopped; }, 3000));
    TestWindow::settle();
}

class MyExpandLayoutTest : public TempHome {
protected:
    // The sections on a page of their own on the stack, as entry and view pages put them.
    void open(const QList<QWidget*>& sections)
    {
        auto* page = new Activity;
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(MyColors::bg_white()));
        auto* column = new QVBoxLayout(page);
        for (QWidget* section : sections)
            column->addWidget(section);
        // The stretch takes the spare height, so a section is no taller than its content needs and
        // a closed one can really measure 0.
        column->addStretch();
        window_.navi()->push(page);
        TestWindow::settle();
    }

    TestWindow window_;
};

TEST_F(MyExpandLayoutTest, AClosedSectionShowsOnlyItsBarAndReportsOnlyWhatTheUserDoes)
{
    QList<bool> reports;
    QWidget* child = field(QStringLiteral("نام کالا"));
    auto* section = new MyExpandLayout({child}, QStringLiteral("اطلاعات کالا"),
                                       {.initialStateOpen = false, .onExpansionChanged = [&](bool open) { reports << open; }});
    open({section});
    EXPECT_FALSE(section->isOpen());
    EXPECT_EQ(section->content()->height(), 0);
    EXPECT_FALSE(child->isVisible());
    // Being built closed is not a user action and must not be reported.
    EXPECT_TRUE(reports.isEmpty());
    Screenshots::save(window_.window(), QStringLiteral("expand_layout_closed"));

    QTest::mouseClick(section->bar(), Qt::LeftButton, {}, section->bar()->rect().center());
    // The report is checked before the animation ends, because it comes with the click and not
    // with the finished opening.
    EXPECT_EQ(reports, QList<bool>({true}));
    waitForRest(*section->content());
    EXPECT_TRUE(child->isVisible());
    EXPECT_GT(section->content()->height(), 0);
    Screenshots::save(window_.window(), QStringLiteral("expand_layout_opened"));

    // The title lies on top of the bar, and a click on it has to toggle the section just the same.
    QTest::mouseClick(section->title(), Qt::LeftButton);
    EXPECT_EQ(reports, QList<bool>({true, false}));
    waitForRest(*section->content());
    EXPECT_EQ(section->content()->height(), 0);
}

TEST_F(MyExpandLayoutTest, ManagedColoursAlternateByFirstPlace)
{
    QWidget* a = field(QStringLiteral("یک"));
    QWidget* b = field(QStringLiteral("دو"));
    QWidget* c = field(QStringLiteral("سه"));
    // `a` stands twice: shown once, at its first place and with that place's colour.
    auto* section = new MyExpandLayout({a, b, c, a}, QStringLiteral("رنگ‌ها"), {.manage_color = true});
    auto* plain = new MyExpandLayout({field(QStringLiteral("ساده"))}, QStringLiteral("بی رنگ"));
    open({section, plain});
    // Colours go by place: 0 white, 1 light, 2 white. The repeated a would be place 3 and light,
    // so white here shows that its first place counted.
    EXPECT_EQ(groundOf(a), MyColors::bg_white());
    EXPECT_EQ(groundOf(b), MyColors::bg_light());
    EXPECT_EQ(groundOf(c), MyColors::bg_white());
    EXPECT_LT(b->mapTo(section, QPoint()).y(), c->mapTo(section, QPoint()).y());
    EXPECT_LT(a->mapTo(section, QPoint()).y(), b->mapTo(section, QPoint()).y());
    EXPECT_EQ(plain->findChildren<MyText*>().size(), 2) << "the title and the one child, on no ground of their own";
    Screenshots::save(window_.window(), QStringLiteral("expand_layout_colours"));
}

TEST_F(MyExpandLayoutTest, TheBarLaysOutRightToLeftWithMoreOnlyWhenItHasWork)
{
    int more = 0;
    auto* withMore = new MyExpandLayout({field(QStringLiteral("محتوا"))}, QStringLiteral("با دکمه"),
                                        {.rightBtnWork = [&more] { ++more; }, .single_view_in_row = true});
    auto* without = new MyExpandLayout({field(QStringLiteral("محتوا"))}, QStringLiteral("بی دکمه"));
    open({withMore, without});
    EXPECT_EQ(without->moreButton(), nullptr);
    ASSERT_NE(withMore->moreButton(), nullptr);
    // The page frames know a section by its property.
    EXPECT_TRUE(FrameColumns::isSection(withMore));
    EXPECT_TRUE(FrameColumns::singleViewInRow(withMore));
    EXPECT_FALSE(FrameColumns::singleViewInRow(without));
    // The mark sits on the section itself and not on its inner widgets, or a page frame would take
    // the bar for a section too.
    EXPECT_FALSE(FrameColumns::isSection(withMore->bar()));

    // The title beside the arrow at the right, "more" at the far left.
    const QRect bar = withMore->bar()->rect();
    const QRect title = withMore->title()->geometry();
    EXPECT_LT(withMore->moreButton()->geometry().right(), title.left());
    EXPECT_GT(title.right(), bar.width() / 2);
    EXPECT_EQ(withMore->title()->options().color, MyColors::color_attention());
    EXPECT_TRUE(withMore->title()->options().bold);

    QTest::mouseClick(withMore->moreButton(), Qt::LeftButton);
    EXPECT_EQ(more, 1);
    // If the click also reached the bar, the section would have toggled and be closed now.
    EXPECT_TRUE(withMore->isOpen()) << "the button is no tap on the bar";
    Screenshots::save(window_.window(), QStringLiteral("expand_layout_more"));
}

TEST_F(MyExpandLayoutTest, AClipOpensOverItsDurationAndAlwaysClosesInHalfASecond)
{
    auto* child = new QLabel(QStringLiteral("حساب"));
    child->setFixedHeight(60);
    // The 200 milliseconds given here apply to opening only; closing uses closeDuration whatever
    // was passed.
    auto* clip = new AnimatedClipRect(child, true, 200);
    open({clip});
    // Built open: shown at once.
    EXPECT_EQ(clip->animation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(clip->height(), 60);
    EXPECT_TRUE(child->isVisible());

    clip->setOpen(false);
    EXPECT_EQ(clip->animation().duration(), AnimatedClipRect::closeDuration);
    EXPECT_EQ(clip->animation().easingCurve().type(), QEasingCurve::Linear);
    waitForRest(*clip);
    EXPECT_EQ(clip->height(), 0);
    EXPECT_FALSE(child->isVisible());

    clip->setOpen(true);
    EXPECT_EQ(clip->animation().duration(), 200);
    // Half way the box is half the child, centred on it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clip->value() >= 0.5; }, 2000));
    TestWindow::settle();
    // The child keeps its full height of 60 and slides under the smaller box. At 0.5 the box is 30
    // high and the child stands at -15, so both centres lie at 15. The centres agree at other
    // values too, so the animation may move on meanwhile; the tolerance of 1 covers whole-pixel
    // rounding.
    EXPECT_LT(child->y(), 0);
    EXPECT_NEAR(child->y() + child->height() / 2.0, clip->height() / 2.0, 1.0);
    waitForRest(*clip);
    EXPECT_EQ(clip->height(), 60);
    EXPECT_EQ(child->y(), 0);
}

} // namespace

TEST_F(MyExpandLayoutTest, ChildrenThatWrapGetTheHeightTheirWidthNeeds)
{
    // Labels and values that need more lines the narrower the window.
    const QString words = QStringLiteral("متنی که در پهنای کم به چند سطر شکسته می شود");
    QWidget* table = MyTableRow::myTable({{.title = words, .value = words}, {.title = words, .value = words}});
    auto* section = new MyExpandLayout({table, field(QStringLiteral("زیر"))}, QStringLiteral("بخش"));
    open({section});
    // Shrinking the window after the page is open makes the section work out its heights again for
    // a new width, not just at first layout.
    window_.window()->resize(300, 500);
    TestWindow::settle();
    // A new width changes the wrapped heights, which calls for another round of layout, hence the
    // second settle.
    TestWindow::settle();
    // Makes sure the text really wraps at this width; otherwise the height checks after it would
    // prove nothing.
    EXPECT_GT(table->heightForWidth(table->width()), table->sizeHint().height()) << "it wraps";
    EXPECT_GE(table->height(), table->heightForWidth(table->width())) << "its lines do not overlap";
    EXPECT_EQ(section->content()->height(), section->content()->child()->height()) << "nothing is clipped";
}
