#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/MyEditText.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"
#include "support/TextFit.h"

namespace {

class TextFitTest : public TempHome {};

} // namespace

// The screenshot helper's check: what it calls cut, and what it lets be.
TEST_F(TextFitTest, CutTextsAreFoundAndWholeOnesLeftAlone)
{
    const QString words = QStringLiteral("تنظیمات نمایش فاکتور در چاپ");
    const QString heading = QStringLiteral("<p dir=\"rtl\">متن نهایی پیامک دریافت: <br>با تشکر</p>");
    const QString markedHeading = QStringLiteral("<bold>متن نهایی پیامک دریافت: <//bold>\nبا تشکر");
    const auto unwrapped = [](QLabel* label) {
        label->setWordWrap(false);
        label->setLayoutDirection(Qt::RightToLeft);
        label->resize(label->sizeHint());
        return label;
    };
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        QSize size;
        bool cut;
    };
    const Case cases[] = {
        {"a label in its room", [&] { return new QLabel(words); }, {400, 30}, false},
        {"a label narrower than its line", [&] { return new QLabel(words); }, {60, 30}, true},
        {"a wrapped text with its lines", [&] { return new MyText(words); }, {90, 200}, false},
        {"a wrapped text that loses a line", [&] { return new MyText(words); }, {90, 24}, true},
        {"a wrapped word longer than the line", [&] { return new MyText(QStringLiteral("1405/09/25")); }, {20, 200}, true},
        {"a check box in its room", [&] { return new QCheckBox(words); }, {400, 30}, false},
        {"a check box whose caption runs out", [&] { return new QCheckBox(words); }, {80, 30}, true},
        {"a button whose caption runs out", [&] { return new QPushButton(words); }, {50, 30}, true},
        // Its caption narrower than the segment, but not with the segment's padding.
        {"a squeezed segment of a choice", [] { return new MySegmented({{QStringLiteral("ثبت توسط کارمند"), 1}}, 1, {}); },
         {90, 32}, true},
        {"an empty label", [] { return new QLabel; }, {1, 1}, false},
        // Right to left, blanks before a break move the line past its box by their width
        // (its first letter lost); the text control drops them. Sized to their lines.
        {"a label with blanks before its break", [&] { return unwrapped(new QLabel(heading)); }, {}, true},
        {"a text with blanks before its break", [&] { return unwrapped(new MyText(markedHeading)); }, {}, false},
        // Typing scrolls an editable field's text; nothing scrolls a read-only one's.
        {"a read-only field in its room", [&] { return new MyEditText(words, {.readOnly = true}); }, {400, 60}, false},
        {"a read-only field narrower than its text", [&] { return new MyEditText(words, {.readOnly = true}); }, {160, 60}, true},
        {"an editable field narrower than its text", [&] { return new MyEditText(words); }, {160, 60}, false},
        {"a caption in its field", [&] { return new MyEditText({}, {.labelText = words}); }, {400, 60}, false},
        {"a caption wider than its field", [&] { return new MyEditText({}, {.labelText = words}); }, {160, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QWidget* control = c.make();
        control->setParent(&window);
        if (!c.size.isEmpty())
            control->setGeometry(QRect(QPoint(0, 0), c.size));
        window.resize(500, 300);
        window.show();
        TestWindow::settle();
        EXPECT_EQ(TextFit::cut(&window).size(), c.cut ? 1 : 0) << TextFit::cut(&window).join("\n").toStdString();
    }
    // The line under a narrow field's frame takes the lines it needs, which the field's
    // height must hold.
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* amount = new MyEditText({}, {.isPrice = true});
        column->addWidget(amount);
        column->addStretch(1);
        window.resize(110, 300);
        window.show();
        TestWindow::settle();
        const int oneLine = amount->height();
        amount->setFocus();
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(amount, &letter);
        TestWindow::settle();
        ASSERT_FALSE(amount->notice().isEmpty());
        EXPECT_GT(amount->noticeRect().height(), 1.5 * amount->fontMetrics().height() * 0.75) << "wrapped";
        EXPECT_TRUE(TextFit::cut(&window).isEmpty()) << TextFit::cut(&window).join("\n").toStdString();
        amount->setFixedHeight(oneLine);
        TestWindow::settle();
        EXPECT_EQ(TextFit::cut(&window).size(), 1);
    }
    // A hidden control is not looked at.
    QWidget window;
    auto* hidden = new QLabel(words, &window);
    hidden->setGeometry(0, 0, 20, 20);
    hidden->hide();
    window.show();
    EXPECT_TRUE(TextFit::cut(&window).isEmpty());
}
