/*
 * Types amounts into the page that spells numbers out in Persian and checks the words, the copy
 * button, the clipboard and closing by Escape. Keys go to whichever widget has the focus, not to
 * the field by name, so the tests depend on the page focusing its field when it opens, which the
 * first test confirms. The words have to follow each change of the text, and the copy button is
 * visible just while there are words to copy.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "pages/tools/ActivityDigitToWord.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

// Key events that carry their text: QTest::keyClicks aborts on Persian digits.
void type(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    // Stops this helper without a focused widget; the calling test still goes on to its own
    // checks.
    ASSERT_NE(focus, nullptr);
    for (const QChar c : text) {
        // The key code is 0 and the character travels as the event's text, so a Persian digit
        // takes the same path as a Latin one. sendEvent delivers at once, which is why the event
        // can live on the stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &release);
    }
    TestWindow::settle();
}

void eraseAll()
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Moves the caret behind the last character, as Backspace removes what stands before it.
    QTest::keyClick(focus, Qt::Key_End);
    // More presses than the field's limit of 18 characters; those left over meet an empty field
    // and change nothing.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(focus, Qt::Key_Backspace);
    TestWindow::settle();
}

class ActivityDigitToWordTest : public TempHome {
protected:
    ActivityDigitToWord* open()
    {
        auto* page = new ActivityDigitToWord;
        w_.navi()->push(page);
        TestWindow::settle();
        return page;
    }
    TestWindow w_;
};

} // namespace

TEST_F(ActivityDigitToWordTest, OpensEmptyWithTitleAndTheFieldFocused)
{
    ActivityDigitToWord* page = open();
    Screenshots::save(w_.window(), QStringLiteral("digit_to_word_empty"));
    EXPECT_EQ(page->findChild<MyAppBar*>()->titleText()->text(), QStringLiteral("تبدیل رقم به متن"));
    EXPECT_EQ(page->field()->options().labelText, QStringLiteral("رقم مورد نظر را وارد کنید"));
    EXPECT_EQ(QApplication::focusWidget(), page->field());
    EXPECT_TRUE(page->words().isEmpty());
    EXPECT_FALSE(page->copyButton()->isVisible());
}

TEST_F(ActivityDigitToWordTest, WordsFollowEveryChangeOfTheField)
{
    ActivityDigitToWord* page = open();
    // The cases run on one open page, so each has to replace the words of the one before. A
    // thousand is spelled without a leading "one" (1500), whereas a million keeps it (1001000).
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("0"), QStringLiteral("صفر")},
        {QStringLiteral("0.5"), QStringLiteral("صفر ممیز پنج")},
        {QStringLiteral("1500"), QStringLiteral("هزار و پانصد")},
        // Persian digits are read like Latin ones.
        {QStringLiteral("۲۱۰۰۰"), QStringLiteral("بیست و یک هزار")},
        {QStringLiteral("1001000"), QStringLiteral("یک میلیون و هزار")},
        // The minus key is refused by the amount field, with a notice under it that goes
        // once the digits after it are taken.
        {QStringLiteral("-25"), QStringLiteral("بیست و پنج")},
    };
    for (const auto& [typed, words] : cases) {
        eraseAll();
        // The minus is typed alone so that its notice can be read before the digits clear it: -25
        // is sent as "-" and then "25".
        if (typed.startsWith(u'-')) {
            type(typed.left(1));
            EXPECT_EQ(page->field()->notice(), QStringLiteral("مقدار وارد شده معتبر نیست"));
        }
        type(typed.startsWith(u'-') ? typed.mid(1) : typed);
        EXPECT_TRUE(page->field()->notice().isEmpty()) << typed.toStdString();
        EXPECT_EQ(page->words(), words) << typed.toStdString();
        EXPECT_EQ(page->wordsText()->text(), words);
        EXPECT_TRUE(page->copyButton()->isVisible());
    }

    // The grouped text keeps reading as one number while digits are typed one by one.
    eraseAll();
    type(QStringLiteral("1"));
    EXPECT_EQ(page->words(), QStringLiteral("یک"));
    // Typing three zeros after the 1 makes the field insert a comma, which must not split the
    // number being read.
    type(QStringLiteral("000"));
    EXPECT_EQ(page->field()->text(), QStringLiteral("1,000"));
    EXPECT_EQ(page->words(), QStringLiteral("هزار"));
    Screenshots::save(w_.window(), QStringLiteral("digit_to_word_words"));

    // The field stops at 18 characters, commas counted, so the words never reach the length message.
    type(QStringLiteral("0000000000000"));
    // Of the 13 zeros, 10 are taken: 14 digits and 4 commas make 18 characters. One more digit
    // would need 19, as in 100,000,000,000,000.
    EXPECT_EQ(page->field()->text(), QStringLiteral("10,000,000,000,000"));
    EXPECT_EQ(page->words(), QStringLiteral("ده تریلیون"));
}

TEST_F(ActivityDigitToWordTest, ClearingTheFieldClearsTheWordsAndHidesCopy)
{
    ActivityDigitToWord* page = open();
    type(QStringLiteral("12"));
    ASSERT_TRUE(page->copyButton()->isVisible());
    // Empties the field by keyboard; the second half of the test does it with the clear button,
    // and both have to end in the same state.
    eraseAll();
    EXPECT_TRUE(page->words().isEmpty());
    EXPECT_TRUE(page->wordsText()->text().isEmpty());
    EXPECT_FALSE(page->copyButton()->isVisible());

    // Typing again without a click works only if the field has kept the focus after being emptied.
    type(QStringLiteral("7"));
    page->field()->clearButton()->click();
    TestWindow::settle();
    EXPECT_TRUE(page->words().isEmpty());
    EXPECT_FALSE(page->copyButton()->isVisible());
}

TEST_F(ActivityDigitToWordTest, CopyPutsTheWordsOnTheClipboard)
{
    ActivityDigitToWord* page = open();
    type(QStringLiteral("105"));
    // Emptied first, so the text found afterwards must come from this click.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(page->copyButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("صد و پنج"));
    Screenshots::save(w_.window(), QStringLiteral("digit_to_word_copied"));
}

TEST_F(ActivityDigitToWordTest, EscapeInTheFieldClosesThePage)
{
    open();
    // With a digit in the field, Escape has to close the page and not merely clear the text.
    type(QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    // The page was pushed on top of the root, so closing it makes the root current again.
    EXPECT_EQ(w_.navi()->currentPage(), w_.root());
}
