#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

#include "support/AccountFixture.h"
#include "support/TestWindow.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

// A logged-in account with a fresh database and a window with the page stack: the ground
// of the record pages' tests, which open pages through their roles and drive them as a
// user would.
class PageFixture : public AccountFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    TestWindow& window() { return *window_; }

    // Pushes the page through the stack and lets it settle.
    template <typename Page>
    Page* open(Page* page)
    {
        pushPage(page);
        return page;
    }
    // The page on top of the stack, as a `Page`, or nullptr.
    template <typename Page>
    Page* top() const
    {
        return qobject_cast<Page*>(currentPage());
    }
    QWidget* currentPage() const;
    int pageCount() const;

    // The entry field with that label on the top page.
    QLineEdit* field(const QString& label) const;
    void type(const QString& label, const QString& text);
    // The circular button of the top page's frame (save on entry pages, edit on view pages).
    void pressCircularButton();
    // Taps the line of a label/value table that shows that text, and waits out the double
    // tap the table tells apart from a tap; false when no such text is shown.
    static bool tapLine(const QString& text, QWidget* page);
    // On the selection page on top: taps the rows of these records, then, in multiple
    // choice, the confirm button.
    void choose(const QList<qint64>& ids);
    // Waits until the dashboard on top shows its entries, which follow its first figures,
    // read on a worker; false when they do not come.
    bool dashboardEntriesShown() const;
    // The dashboard on top's module entry that shows that text, once the entries have come;
    // nullptr when none does.
    QAbstractButton* moduleEntry(const QString& text) const;
    // Scrolls the page's body until the text shows, for a picture of the rows about it.
    static void scrollTo(QWidget* page, const QString& text);
    // The texts of the top dialog (title first), markup removed; empty when none is open.
    static QStringList dialogTexts();
    static void closeDialogs();

    // The device logged in as a staff member with these levels (every other right 0).
    static void staff(const QHash<QString, int>& rights);

private:
    void pushPage(QWidget* page);

    std::unique_ptr<TestWindow> window_;
};
