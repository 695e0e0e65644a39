/*
 * Checks that a line document answers each change with one signal and that the editor drawing it
 * rebuilds no more than the change needs. One test drives a bare LineDocument through a table of
 * steps with signal spies attached. The other opens an EditorHost page and counts the line tables
 * that join the editor's body. Within each test the steps share one document, so every expected
 * sum or count builds on the steps before it.
 */
#include <QChildEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

#include "data/Formater.h"
#include "kit/MyText.h"
#include "pages/list_maker/EditorHost.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineTable.h"
#include "pages/list_maker/LineTableMobile.h"
#include "support/AccountFixture.h"

namespace {

// Counts the line tables an editor draws: each joins the editor's body when drawn.
class DrawCounter : public QObject {
public:
    int tables = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ChildAdded as soon as the parent is set, so the casts recognise a table only
        // when it was fully built before it got its parent, as happens when a layout takes it in.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (qobject_cast<LineTable*>(child) != nullptr || qobject_cast<LineTableMobile*>(child) != nullptr)
                ++tables;
        }
        return QObject::eventFilter(watched, event);
    }
};

class LineDocumentTest : public AccountFixture {
protected:
    TestWindow window_;
};

TEST_F(LineDocumentTest, EachChangeSignalsOnceAndMovesTheTotalsOnce)
{
    LineDocument document({.type = 2});
    QSignalSpy added(&document, &LineDocument::lineAdded);
    QSignalSpy changed(&document, &LineDocument::lineChanged);
    QSignalSpy removed(&document, &LineDocument::lineRemoved);
    QSignalSpy replaced(&document, &LineDocument::listReplaced);
    QSignalSpy totals(&document, &LineDocument::totalsChanged);
    const auto shoe = EditorHost::line("کفش", 2000, 1);
    const auto sock = EditorHost::line("جوراب", 500, 2);
    const auto stranger = EditorHost::line("بیرون از لیست", 1, 1);

    struct Case {
        const char* what;
        std::function<void()> act;
        QSignalSpy* signal;  // the one line or list signal expected; nullptr: none at all
        int index;           // its argument, an index of `rows`
        double sum;
    };
    // Sums are fee times count: 2000, then 2000 + 500 x 2 = 3000, then 3 x 2000 + 1000 = 7000, and
    // 1000 once the shoe is gone. Reordering the steps changes every later figure.
    const QList<Case> cases{
        {"a line added", [&] { document.addLine(shoe); }, &added, 0, 2000},
        {"another added", [&] { document.addLine(sock); }, &added, 1, 3000},
        {"a line changed", [&] { shoe->count = 3; document.changeLine(shoe); }, &changed, 0, 7000},
        {"a line not in the list", [&] { document.changeLine(stranger); }, nullptr, -1, 7000},
        {"a line removed", [&] { document.removeLine(shoe); }, &removed, 0, 1000},
        {"sorted", [&] { document.sortByName(); }, &replaced, -1, 1000},
        {"cleared", [&] { document.clearList(); }, &replaced, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (QSignalSpy* spy : {&added, &changed, &removed, &replaced, &totals})
            spy->clear();
        c.act();
        // Spies are matched by address, so a case with nullptr matches none and expects silence
        // from all four.
        for (QSignalSpy* spy : {&added, &changed, &removed, &replaced})
            EXPECT_EQ(spy->count(), spy == c.signal ? 1 : 0);
        const int once = c.signal != nullptr ? 1 : 0;
        EXPECT_EQ(totals.count(), once);
        // A missing signal has already failed the count above; the isEmpty() check keeps first()
        // off an empty list.
        if (c.index >= 0 && c.signal != nullptr && !c.signal->isEmpty())
            EXPECT_EQ(c.signal->first().first().toInt(), c.index);
        EXPECT_DOUBLE_EQ(document.sum, c.sum);
    }
    EXPECT_EQ(sock->invoice_row_id, 1) << "a removal renumbers the lines left";
}

TEST_F(LineDocumentTest, TablesRedrawOncePerChange)
{
    const auto shoe = EditorHost::line("کفش", 2000, 1);
    const auto sock = EditorHost::line("جوراب", 500, 2);
    EditorHost* page = EditorHost::open(window_, {.type = 2}, {shoe});
    ListMaker* editor = page->editor;
    LineDocument& document = editor->state();
    ASSERT_NE(editor->lineTable(), nullptr);
    DrawCounter counter;
    // The filter sits on the table's parent because a redraw replaces the table itself, and it
    // goes in after the first draw, so counting starts at 0.
    editor->lineTable()->parentWidget()->installEventFilter(&counter);
    // Looks a cell up by its name and row key in the current table; an absent cell gives an empty
    // string. Anything but a line edit is cast to MyText unchecked.
    const auto shown = [&](const QString& cell, const std::shared_ptr<ListStruct>& row) {
        auto* field = editor->lineTable()->findChild<QWidget*>(cell + u'_' + QString::number(row->rowKey));
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            return edit->text();
        return field != nullptr ? static_cast<MyText*>(field)->text() : QString();
    };

    LineTable* table = editor->lineTable();
    shoe->count = 3;
    shoe->invoice_info = "سفید";
    document.changeLine(shoe);
    EXPECT_EQ(counter.tables, 0) << "a changed line redraws its own row";
    EXPECT_EQ(editor->lineTable(), table);
    EXPECT_EQ(shown("count", shoe), Formater::formater(3));
    EXPECT_EQ(shown("total", shoe), Formater::formater(6000));
    EXPECT_EQ(shown("info", shoe), "سفید");
    shoe->name = "کفش کتانی";  // a free line's title, as its popup saves it
    document.changeLine(shoe);
    const auto* name = editor->lineTable()->findChild<QWidget*>("name_" + QString::number(shoe->rowKey));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(DialogHelpers::plain(name->findChild<MyText*>()->text()), "کفش کتانی");

    document.addLine(sock);
    EXPECT_EQ(counter.tables, 1);
    EXPECT_EQ(shown("total", sock), Formater::formater(1000));
    document.removeLine(shoe);
    EXPECT_EQ(counter.tables, 2);
    EXPECT_TRUE(shown("row", shoe).isEmpty());

    // The narrow layout sizes its columns by their texts: a changed line draws it anew, once.
    window_.window()->resize(700, 700);
    // Switching layouts draws a table too, so the counter is reset only after this has settled.
    TestWindow::settle();
    ASSERT_NE(editor->mobileTable(), nullptr);
    counter.tables = 0;
    sock->count = 5;
    document.changeLine(sock);
    EXPECT_EQ(counter.tables, 1);
}

} // namespace
