/*
 * Clicks keys on an edit field inside a page and checks which command callbacks they set off.
 * KeyPage builds the window, pushes the page and records the name of each callback that runs. A
 * test first binds such recorders to the page through Intents or DashboardKeys, then sends its
 * keys and compares the names.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyNavi.h"
#include "kit/intents/DashboardKeys.h"
#include "kit/intents/Intents.h"
#include "support/TestWindow.h"

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString fired;  // empty: nothing
};

// A page with an edit field holding the focus, as an entry page has while typing.
struct KeyPage {
    TestWindow w;
    Activity* page = new Activity;
    QLineEdit* field = new QLineEdit(page);
    QStringList fired;

    KeyPage()
    {
        w.navi()->push(page);
        TestWindow::settle();
        field->setFocus();
    }
    // The callback writes through this, so the KeyPage must outlive every binding that can still
    // fire.
    auto record(const QString& name)
    {
        return [this, name] { fired << name; };
    }
    // The record is cleared before each click, so a key firing twice gives two names and fails,
    // and an idle key must leave none.
    void check(const QList<Key>& keys)
    {
        for (const Key& k : keys) {
            fired.clear();
            QTest::keyClick(field, k.key, k.modifiers);
            EXPECT_EQ(fired, k.fired.isEmpty() ? QStringList() : QStringList{k.fired})
                << QKeySequence(k.key | k.modifiers).toString().toStdString();
        }
    }
};

} // namespace

TEST(Intents, KeysReachThePageWhileAnEditFieldHasTheFocus)
{
    KeyPage p;
    Intents::bind(p.page, {.save = p.record("save"), .print = p.record("print"), .exit = p.record("exit")});
    // Modifiers have to match exactly: Shift or Alt on top of Ctrl makes the command idle. Plain S
    // comes last so that its letter ends the text checked below.
    p.check({{Qt::Key_S, Qt::ControlModifier, QStringLiteral("save")},
             {Qt::Key_P, Qt::ControlModifier, QStringLiteral("print")},
             {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("exit")},
             {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, {}},
             {Qt::Key_P, Qt::ControlModifier | Qt::AltModifier, {}},
             {Qt::Key_S, Qt::NoModifier, {}}});
    // Typing still reaches the field.
    EXPECT_TRUE(p.field->text().endsWith(QLatin1Char('s')));
}

TEST(Intents, CommandWithoutAnActionDoesNothing)
{
    KeyPage p;
    Intents::bind(p.page, {.save = p.record("save")});
    p.check({{Qt::Key_P, Qt::ControlModifier, {}}, {Qt::Key_S, Qt::ControlModifier, QStringLiteral("save")}});
    // Without an exit of its own, Escape goes back as on any stacked page.
    QTest::keyClick(p.field, Qt::Key_Escape);
    TestWindow::settle();
    // The page is only compared by address, never followed, since going back may have ended it.
    EXPECT_NE(p.w.navi()->currentPage(), p.page);
}

TEST(Intents, KeysOfAPageCoveredByAnotherAreIdle)
{
    KeyPage p;
    Intents::bind(p.page, {.save = p.record("save")});
    auto* top = new Activity;
    auto* field = new QLineEdit(top);
    p.w.navi()->push(top);
    TestWindow::settle();
    field->setFocus();
    // Both pages share one window, so a binding that listened to the whole window would fire here.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(p.fired.isEmpty());
}

TEST(DashboardKeys, F3ToF6StartTheQuickEntries)
{
    KeyPage p;
    DashboardKeys::bind(p.page, {.newSale = p.record("sale"),
                                 .newBuy = p.record("buy"),
                                 .newReceipt = p.record("receipt"),
                                 .newPayment = p.record("payment")});
    p.check({{Qt::Key_F3, Qt::NoModifier, QStringLiteral("sale")},
             {Qt::Key_F4, Qt::NoModifier, QStringLiteral("buy")},
             {Qt::Key_F5, Qt::NoModifier, QStringLiteral("receipt")},
             {Qt::Key_F6, Qt::NoModifier, QStringLiteral("payment")},
             {Qt::Key_F7, Qt::NoModifier, {}}});
}
