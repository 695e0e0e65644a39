/*
 * Drives a number picker with simulated clicks, wheel turns and key presses, and checks both the
 * numbers it reports and the text it shows. place() puts a picker on a test window and collects
 * its reports, with their times, in a Placed; act() turns one Act into input events, and shown()
 * reads the text back from whichever widget displays it. A table of cases covers bounds, steps and
 * typing, and the later tests cover setValue() and a held arrow. The Placed has to stay alive
 * while the picker can still report, because the callback writes into it.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "kit/Activity.h"
#include "kit/MyEditText.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyText.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

class MyNumberPickerTest : public TempHome {};

// A picker on the window's page, with every value it reports.
struct Placed {
    // Not owned here: adding it to the layout gives it to the window's page, which deletes it with
    // the window.
    MyNumberPicker* picker = nullptr;
    QList<int> reported;
    // Filled in step with reported, so the same index in both lists belongs to the same report.
    QList<qint64> reportedAt;  // ms since the clock below started
    QElapsedTimer clock;
};

std::unique_ptr<Placed> place(TestWindow& w, int value, int max, int min, const MyNumberPickerOptions& options = {})
{
    auto placed = std::make_unique<Placed>();
    placed->clock.start();
    // The callback captures this raw pointer. It stays good when the unique_ptr is returned,
    // because moving the pointer does not move the object on the heap.
    Placed* target = placed.get();
    placed->picker = new MyNumberPicker(value, max, min, [target](int v) {
        target->reported << v;
        target->reportedAt << target->clock.elapsed();
    }, options);
    // A widget can hold one layout at a time, so an existing one is reused and a new one is made
    // only for a bare page.
    auto* layout = w.root()->layout() != nullptr ? w.root()->layout() : new QVBoxLayout(w.root());
    layout->addWidget(placed->picker);
    TestWindow::settle();
    return placed;
}

// The angle is in eighths of a degree, so 120 is one notch of an ordinary mouse wheel; positive
// turns away from the user and steps up. The event goes straight to the target, aimed at its
// centre, without passing through the window system.
void wheel(QWidget* target, int angle)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

QString shown(const MyNumberPicker& picker)
{
    // A typeable picker has a box and its text is the answer. Otherwise the number is looked up as
    // a MyText among the picker's children, and a picker with neither reads as an empty string.
    if (picker.box() != nullptr)
        return picker.box()->text();
    const MyText* number = picker.findChild<MyText*>();
    return number != nullptr ? number->text() : QString();
}

enum class Act { Up, Down, WheelUp, WheelDown, KeyUp, KeyDown, Type75, Clear };

void act(MyNumberPicker& picker, Act action)
{
    switch (action) {
    case Act::Up:
        QTest::mouseClick(picker.upArrow(), Qt::LeftButton);
        break;
    case Act::Down:
        QTest::mouseClick(picker.downArrow(), Qt::LeftButton);
        break;
    case Act::WheelUp:
        wheel(&picker, 120);
        break;
    case Act::WheelDown:
        wheel(&picker, -120);
        break;
    // The key actions and the two typing actions use box() directly, so they fit only cases whose
    // options set typeable.
    case Act::KeyUp:
        QTest::keyClick(picker.box(), Qt::Key_Up);
        break;
    case Act::KeyDown:
        QTest::keyClick(picker.box(), Qt::Key_Down);
        break;
    case Act::Type75:
        picker.box()->setFocus();
        // With the old text selected, the first key replaces it instead of being added to it.
        picker.box()->selectAll();
        DialogHelpers::type(picker.box(), QStringLiteral("75"));
        break;
    case Act::Clear:
        picker.box()->setFocus();
        picker.box()->selectAll();
        QTest::keyClick(picker.box(), Qt::Key_Backspace);
        break;
    }
}

} // namespace

TEST_F(MyNumberPickerTest, StepsWithinItsBounds)
{
    struct Case {
        const char* name;
        int value, max, min;
        MyNumberPickerOptions options;
        QList<Act> actions;
        QList<int> reported;
        QString shown;
    };
    // With step 5 from 11 and a maximum of 12, the first click is allowed because 11 is below 12
    // and gives 16; the second finds 16 already past the bound and reports nothing. Typing 75
    // reports after each key: first 7, then 75 cut to 59. Clearing the box reports 0 even though
    // the minimum is 1, and the box stays empty.
    const Case cases[] = {
        {"up at the upper bound does nothing", 12, 12, 1, {}, {Act::Up}, {}, "12"},
        {"down from the upper bound", 12, 12, 1, {}, {Act::Down}, {11}, "11"},
        {"a big step passes the bound once, then stops", 11, 12, 1, {.step = 5}, {Act::Up, Act::Up}, {16}, "16"},
        {"down and wheel down at the lower bound do nothing", 1, 12, 1, {}, {Act::Down, Act::WheelDown}, {}, "1"},
        {"wheel up steps up, wheel down steps down", 5, 12, 1, {}, {Act::WheelUp, Act::WheelUp, Act::WheelDown},
         {6, 7, 6}, "6"},
        {"two digits below ten", 8, 12, 1, {.always2Digit = true}, {Act::Down, Act::Up, Act::Up, Act::Up},
         {7, 8, 9, 10}, "10"},
        {"arrow keys in the box", 7, 59, 0, {.always2Digit = true, .typeable = true}, {Act::KeyUp, Act::KeyDown, Act::KeyDown},
         {8, 7, 6}, "06"},
        {"typing above the maximum gives the maximum", 3, 59, 0, {.typeable = true}, {Act::Type75}, {7, 59}, "59"},
        {"an empty box gives 0 whatever the lower bound", 5, 12, 1, {.typeable = true}, {Act::Clear}, {0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w;
        auto placed = place(w, c.value, c.max, c.min, c.options);
        for (const Act action : c.actions)
            act(*placed->picker, action);
        EXPECT_EQ(placed->reported, c.reported);
        EXPECT_EQ(shown(*placed->picker), c.shown);
        // last() needs a non-empty list, so cases that report nothing are judged by their shown
        // text alone.
        if (!c.reported.isEmpty())
            EXPECT_EQ(placed->picker->value(), c.reported.last());
    }
}

TEST_F(MyNumberPickerTest, BoxFollowsTheValue)
{
    TestWindow w;
    auto placed = place(w, 7, 59, 0, {.always2Digit = true, .hint = QStringLiteral("دقیقه"), .typeable = true});
    MyNumberPicker& picker = *placed->picker;
    EXPECT_EQ(picker.box()->text(), QStringLiteral("07"));
    picker.box()->setFocus();
    picker.box()->selectAll();
    DialogHelpers::type(picker.box(), QStringLiteral("۵"));  // Persian digit
    EXPECT_EQ(placed->reported, QList<int>{5});
    // The typed digit already reads as 5, so the box is not rewritten to the padded "05", which
    // would change the text under the user's cursor.
    picker.setValue(5);
    EXPECT_EQ(picker.box()->text(), QStringLiteral("5"));  // reads as the value: left as typed
    picker.setValue(42);
    EXPECT_EQ(picker.box()->text(), QStringLiteral("42"));  // the page's value shows at once
    Screenshots::save(w.window(), QStringLiteral("number_picker"));
}

// A held arrow steps about ten times a second once the repeat starts; moving away
// stops it, and quick long presses never make it step faster.
TEST_F(MyNumberPickerTest, HeldArrowRepeats)
{
    TestWindow w;
    auto placed = place(w, 0, 1000, 0);
    QToolButton* up = placed->picker->upArrow();
    const QPoint centre = up->rect().center();

    QTest::mousePress(up, Qt::LeftButton, {}, centre);
    // Held until the repeat has stepped a few times; a busy machine only makes it later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return placed->reported.size() >= 4; }, 10000));
    // The clock has run since place(), so this is a little longer than the press itself. That
    // slack loosens both limits below and cannot make either fail.
    const qint64 held = placed->clock.elapsed();
    const int steps = int(placed->reported.size());
    // The fourth step is due 700 ms + 3 × 100 ms after the press; 50 ms of timer tolerance makes
    // the limit 950 ms.
    EXPECT_GE(held, 700 + 3 * 100 - 50) << "the repeat starts after the long press and steps every 100 ms";
    // The first step comes at 700 ms, hence the + 1: at 1000 ms at most (1000 - 700) / 100 + 1 = 4
    // steps are allowed. A faster repeat would exceed this however loaded the machine is.
    EXPECT_LE(steps, (held - 700) / 100 + 1);
    EXPECT_TRUE(placed->picker->repeating());

    QTest::mouseMove(up, centre + QPoint(25, 0));
    const int atMove = int(placed->reported.size());
    // Long enough for three more ticks, so a repeat that was still running would show up in the
    // count.
    QTest::qWait(350);
    EXPECT_FALSE(placed->picker->repeating());
    EXPECT_EQ(placed->reported.size(), atMove);
    QTest::mouseRelease(up, Qt::LeftButton, {}, centre + QPoint(25, 0));
    EXPECT_EQ(placed->reported.size(), atMove);  // a long press steps no more on release

    // Released before the repeat starts, then held again at once; then released while
    // repeating and held again.
    placed->reported.clear();
    placed->reportedAt.clear();
    QTest::mousePress(up, Qt::LeftButton, {}, centre);
    QTest::qWait(600);
    QTest::mouseRelease(up, Qt::LeftButton, {}, centre);
    // The list is not cleared between the two presses, so the counts add up: the first is held
    // until three steps in total, the second until six.
    for (const qsizetype reached : {3, 6}) {
        QTest::mousePress(up, Qt::LeftButton, {}, centre);
        ASSERT_TRUE(QTest::qWaitFor([&] { return placed->reportedAt.size() >= reached; }, 10000));
        QTest::mouseRelease(up, Qt::LeftButton, {}, centre);
    }
    EXPECT_FALSE(placed->picker->repeating());
    ASSERT_GE(placed->reportedAt.size(), 6);
    // Any five steps take about half a second: a late tick may bunch with the next one,
    // but a second timer would halve the span.
    constexpr qsizetype kSpan = 5;
    // Five intervals at 100 ms last 500 ms, and 150 ms of jitter lowers the limit to 350 ms. Two
    // timers running together would need only about 250 ms and fail.
    for (qsizetype i = 0; i + kSpan < placed->reportedAt.size(); ++i)
        EXPECT_GE(placed->reportedAt[i + kSpan] - placed->reportedAt[i], kSpan * 100 - 150) << i;
}
