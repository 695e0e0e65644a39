/*
 * Follows an invoice's online link from the actions sheet to the clipboard. The sale is seeded and
 * synced before its page opens, the sheet's row asks the server for the link, and the dialog that
 * answers leads to a second one that shows the link and copies it. The link is cut from the first
 * dialog's text and then used as the expected value for both the drawing and the clipboard.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/Waiting.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/DrawnPlaces.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/SyncSeed.h"

namespace {

class InvoiceLinkTest : public AccountPageFixture {};

} // namespace

TEST_F(InvoiceLinkTest, ASyncedSalesLinkComesFromTheServerThroughTheActionsSheet)
{
    logInOwner(QStringLiteral("invoice_link_owner"));
    DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}}, true);
    const qint64 sale = InvoiceSeed::sale({{"date_time", "1403/02/02 - 10:00:00"}, {"amount", "1000"}});
    InvoiceSeed::line(sale, {{"invoice_row_id", 1}, {"name", "نان"}, {"output", 2}, {"fee", "500"}});
    const SyncSeed::Call synced;
    ASSERT_TRUE(synced.ended());

    auto* page = open(qobject_cast<ActivityViewBuySell*>(MyNavi::knownPages().recordViews.value("buy_sell")(sale)));
    ASSERT_NE(page, nullptr);
    MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(page->invoice().ID, {.context = page});
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("لینک آنلاین فاکتور")));
    ASSERT_TRUE(waitForDialogs(1));
    // The dialog alone is not enough: the waiting overlay must be gone too before the test reads
    // and presses anything.
    ASSERT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, 8000));
    TestWindow::settle();

    EXPECT_EQ(lastField("add_invoice_online", "buy_sell_id"), QString::number(sale));
    const QStringList texts = dialogTexts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("لینک فاکتور"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("لینک : \n") + server().url() + QStringLiteral("/app/velmora/invoice/")))
        << texts[1].toStdString();

    // No browser opens it here: "مشاهده" says so with the link, read from its start, and
    // copies it.
    const QString link = texts[1].mid(QStringLiteral("لینک : \n").size());
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
    const QList<DrawnPlace> places = drawnPlaces(DialogHelpers::openDialog(), link);
    // One drawn place per character means that no part of the link is cut off.
    ASSERT_EQ(places.size(), link.size()) << DialogHelpers::texts().join(u'\n').toStdString();
    // Pairs compare by line first and then by x, so a character must stand further right or on a
    // later line: (0, 90) then (1, 0) passes, (0, 90) then (0, 80) fails.
    for (qsizetype i = 1; i < places.size(); ++i)
        EXPECT_GT(std::pair(places.at(i).line, places.at(i).x), std::pair(places.at(i - 1).line, places.at(i - 1).x)) << i;
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{QStringLiteral("کپی لینک")});
    Screenshots::saveAtSizes(window().window(), QStringLiteral("invoice_link_unopened"));
    // Emptied first, so the text read below cannot be left over from earlier.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("کپی لینک")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}
