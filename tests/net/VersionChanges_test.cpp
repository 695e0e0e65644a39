/*
 * Pins down the built-in version history, the text made from one entry's lines, the version fields
 * sent with requests, and the popup that lists the history. The newest entry comes first and
 * stands for the running version, so a new release changes the table, the request test and the
 * popup test together.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "net/VersionChanges.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"
#include "net/ServerActions.h"

namespace {

// The closing line shared by all entries but the oldest.
const QString kFixes = QStringLiteral("رفع مشکلات گزارش شده");

} // namespace

TEST(VersionChanges, HistoryHoldsTheGivenCodesNamesAndLineCounts)
{
    struct Row {
        int code;
        const char* name;
        int lines;
    };
    // Newest first. Code 285 stands for both 1.8.6 and 1.8.5, so a code alone does not identify an
    // entry.
    const QList<Row> rows = {{323, "2.2.3", 2}, {321, "2.2.1", 5}, {317, "2.1.7", 2}, {315, "2.1.5", 4},
                             {312, "2.1.2", 1}, {306, "2.1.0", 3}, {301, "2.0.1", 2}, {299, "1.9.9", 6},
                             {297, "1.9.7", 3}, {296, "1.9.6", 2}, {294, "1.9.4", 2}, {293, "1.9.3", 5},
                             {292, "1.9.2", 2}, {290, "1.9.0", 3}, {288, "1.8.8", 2}, {287, "1.8.7", 7},
                             {285, "1.8.6", 3}, {285, "1.8.5", 3}, {284, "1.8.4", 2}, {282, "1.8.3", 4},
                             {281, "1.8.1", 4}, {280, "1.8.0", 3}, {279, "1.7.9", 3}, {278, "1.7.8", 2},
                             {277, "1.7.7", 3}, {276, "1.7.6", 2}, {273, "1.7.3", 2}, {272, "1.7.2", 4},
                             {271, "1.7.1", 5}, {270, "1.7.0", 4}, {269, "1.6.9", 2}, {263, "1.6.3", 5},
                             {261, "1.6.2", 3}, {256, "1.5.7", 1}};
    const QList<Version>& history = VersionChanges::get();
    // Stops here on a different length, since the loop reads both lists by the same index.
    ASSERT_EQ(history.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(history[i].code, rows[i].code) << i;
        EXPECT_EQ(history[i].name, QString::fromLatin1(rows[i].name)) << i;
        ASSERT_EQ(history[i].changes.size(), rows[i].lines) << i;
        // The oldest entry is left out, as its one line is the first-release text checked below.
        if (i + 1 < rows.size())
            EXPECT_EQ(history[i].changes.last(), kFixes) << i;
    }
    EXPECT_EQ(history.first().changes.first(), QStringLiteral("امکان جستجو در لیست آخرین تغییرات"));
    EXPECT_EQ(history.last().changes, QStringList{QStringLiteral("نسخه اولیه")});
}

TEST(VersionChanges, ChangesTextBreaksOnlyAfterLinesUnlikeTheLast)
{
    struct Case {
        QStringList lines;
        QString text;
    };
    // A break follows a line only if its text differs from that of the last line. In x, fix, y,
    // fix the first fix equals the last, so y runs on behind it. An empty line gets no dash but
    // keeps its break.
    const QList<Case> cases = {
        {{"a", "b"}, " - a\n - b"},
        {{"x", "fix", "y", "fix"}, " - x\n - fix - y\n - fix"},
        {{"a", "", "b"}, " - a\n\n - b"},
        {{"only"}, " - only"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionChanges::changesText({.changes = c.lines}), c.text) << c.lines.join('|').toStdString();
}

class VersionRequestTest : public TempHome {};

TEST_F(VersionRequestTest, RunningVersionGoesWithEveryRequest)
{
    TestServer server;
    // Must run before the request, since it puts the version into the fields sent along.
    VersionChanges::applyToRequests();
    bool done = false;
    ServerActions::faq(nullptr, [&](const HttpReply&) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    ASSERT_EQ(server.requests().size(), 1);
    // These are the code and name of the first history entry.
    EXPECT_EQ(server.requests()[0].field(QStringLiteral("version")), QStringLiteral("323"));
    EXPECT_EQ(server.requests()[0].field(QStringLiteral("version_name")), QStringLiteral("2.2.3"));
}

TEST(VersionChanges, PopupListsEveryEntryNewestFirst)
{
    TestWindow w;
    VersionChanges::showPopup();
    QWidget* dialog = DialogHelpers::openDialog();
    ASSERT_NE(dialog, nullptr);
    const QStringList texts = DialogHelpers::texts(dialog);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("تغییرات نسخه"));
    EXPECT_EQ(texts[1], QStringLiteral("2.2.3"));
    // Picks out the texts that are nothing but a version name. The pattern takes one digit per
    // part, so a name such as 1.10.0 would not be counted.
    QStringList names;
    for (const QString& text : texts)
        if (text.contains(QRegularExpression(QStringLiteral("^\\d\\.\\d\\.\\d$"))))
            names << text;
    // One name for each row of the history table above.
    EXPECT_EQ(names.size(), 34);
    EXPECT_EQ(names.last(), QStringLiteral("1.5.7"));
    // With no button to press, a tap outside is the way to close the popup that is tried below.
    EXPECT_TRUE(DialogHelpers::buttons(dialog).isEmpty());
    Screenshots::save(w.window(), QStringLiteral("version_history"));
    DialogHelpers::tapOutside(dialog);
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
}
