/*
 * A pop-up calculator that starts from the number in an edit field and writes its result back on
 * submit. Buttons and keyboard both end in press(), which sends each key to its handler. The
 * display text is the number being typed, first_ and second_ are the operands and pending_ is the
 * operation waiting for its second one. An operator key first works out what is pending, so a
 * chain runs strictly from left to right: 2 + 3 x 4 gives 20. The field is held by reference and
 * must outlive the calculator.
 */
#include "kit/calculator/Calculator.h"
#include "kit/MyIcons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>

#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/TintedIcon.h"
#include "core/Common.h"
#include "data/Formater.h"
#include "kit/MyColors.h"
#include "core/Test.h"
#include "kit/calculator/NumericTextField.h"

namespace {
// Both the label of the submit button and the key name that press() compares with.
const QString kSubmit = QStringLiteral("ثبت");
// Each operator is one character long; operation() relies on this when it cuts the last one off
// the line.
const QStringList kOperators = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"), QStringLiteral("/")};
const QStringList kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "000", "."};

// The plain text of a double that always shows a point: 50.0, 0.5.
QString doubleText(double value)
{
    // to_chars gives the shortest text that reads back as the same double, so 50 comes out as "50"
    // and gets its ".0" below. Texts with an exponent, inf and nan are left alone.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

QFont keyFont(int pixels, int weight = 400)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}
}  // namespace

Calculator::Calculator(QLineEdit& field, std::function<void()> onSubmit, QWidget* parent)
    : QFrame(parent), field_(field), onSubmit_(std::move(onSubmit))
{
    setObjectName(QStringLiteral("calculator"));
    setFocusPolicy(Qt::StrongFocus);
    // Keeps the columns of the keypad in their written order when the application runs right to
    // left.
    setLayoutDirection(Qt::LeftToRight);
    setFixedWidth(300);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 10, 8, 8);
    column->setSpacing(4);

    // Light text on a transparent field, because paintEvent() fills the panel with a dark colour.
    QPalette white = palette();
    white.setColor(QPalette::WindowText, MyColors::text_always_white());
    white.setColor(QPalette::Text, MyColors::text_always_white());
    white.setColor(QPalette::Base, Qt::transparent);
    white.setColor(QPalette::PlaceholderText, MyColors::hint());

    expression_ = new QLabel(this);
    expression_->setFont(keyFont(20));
    expression_->setPalette(white);
    expression_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    expression_->setMinimumHeight(28);
    column->addWidget(expression_);

    display_ = new NumericTextField(this);
    display_->setFont(keyFont(40, 600));
    display_->setPalette(white);
    display_->setFrame(false);
    display_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    display_->setPlaceholderText(QStringLiteral("0"));
    column->addWidget(display_);
    column->addWidget(keypad());

    auto* last = new QHBoxLayout;
    last->setSpacing(4);
    auto* equalsKey = new QPushButton(QStringLiteral("="), this);
    equalsKey->setObjectName(QStringLiteral("calc_="));
    equalsKey->setFlat(true);
    // The buttons do not take the focus, so keys typed after a click still reach keyPressEvent().
    equalsKey->setFocusPolicy(Qt::NoFocus);
    equalsKey->setFont(keyFont(20));
    equalsKey->setPalette(white);
    equalsKey->setStyleSheet(QStringLiteral("color:%1;").arg(MyColors::text_always_white().name()));
    equalsKey->setMinimumHeight(44);
    connect(equalsKey, &QPushButton::clicked, this, [this] { press(QStringLiteral("=")); });
    last->addWidget(equalsKey, 1);
    auto* submitKey = new MyBtn([this] { press(kSubmit); }, kSubmit, {.key = QStringLiteral("calc_submit"), .type = 3}, this);
    submitKey->setFixedWidth(150);
    submitKey->setFocusPolicy(Qt::NoFocus);
    last->addWidget(submitKey);
    column->addLayout(last);

    // The field's text is read as a number and formatted anew, so the display starts from a clean
    // figure whatever was typed there.
    setDisplay(Common::faToEn(Formater::formater(Test::tDouble(field_.text()), {.alwaysEn = true, .decimal_count = std::nullopt})));
}

QWidget* Calculator::keypad()
{
    const QList<QStringList> rows = {{"7", "8", "9", "DEL"},
                                     {"4", "5", "6", "x"},
                                     {"1", "2", "3", "-"},
                                     {"0", "00", "000", "+"},
                                     {"C", "%", ".", "/"}};
    const QColor white = MyColors::text_always_white();
    auto* pad = new QWidget(this);
    // The five rows share this height: less four gaps of 4 pixels, about 57 pixels each.
    pad->setFixedHeight(300);
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString key = rows[r][c];
            auto* button = new QPushButton(pad);
            button->setObjectName(QStringLiteral("calc_") + key);
            button->setFlat(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFont(keyFont(20));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            const QColor labelColor = key == QLatin1String("C") ? MyColors::red() : white;
            button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;border-radius:6px;}"
                                                 "QPushButton:hover{background:rgba(255,255,255,20);}"
                                                 "QPushButton:pressed{background:rgba(255,255,255,45);}")
                                      .arg(labelColor.name()));
            // Keys with an icon carry no text, so the click handler sends its own copy of the key
            // and not the button's label.
            if (key == QLatin1String("DEL"))
                button->setIcon(MyIcons::backspace(white));
            else if (key == QLatin1String("x"))
                button->setIcon(MyIcons::cross(white));
            else if (key == QLatin1String("-"))
                button->setIcon(MyIcons::dash(white));
            else
                button->setText(key);
            button->setIconSize(QSize(20, 20));
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, r, c);
        }
    }
    return pad;
}

// Without a page stack nothing is made and onSubmit is not run.
void Calculator::open(QLineEdit& field, std::function<void()> onSubmit)
{
    MyNavi* navi = MyNavi::navi();
    if (!navi) {
        qWarning("calculator: no window to open it in");
        return;
    }
    navi->showDialog(new Calculator(field, std::move(onSubmit)));
}

QString Calculator::display() const
{
    return display_->text();
}

QString Calculator::expression() const
{
    return expression_->text();
}

// The one entry for buttons and keyboard; a key that matches nothing is dropped.
void Calculator::press(const QString& key)
{
    if (kDigits.contains(key))
        digit(key);
    else if (kOperators.contains(key))
        operation(key);
    else if (key == QLatin1String("="))
        equals();
    else if (key == QLatin1String("%"))
        percent();
    else if (key == QLatin1String("C"))
        clear();
    else if (key == QLatin1String("DEL")) {
        // Works on the display text alone: the operands and the line above stay as they are.
        if (!display().isEmpty())
            setDisplay(display().chopped(1));
    } else if (key == kSubmit)
        submit();
}

// Starts a new number after an operator or a percent, otherwise extends the one shown. A lone 0 is
// replaced by a digit, so 0 then 5 gives "5", but kept before a point, giving "0.".
void Calculator::digit(const QString& key)
{
    const QString shown = display();
    QString next;
    if (newNumber_)
        next = key;
    else if (shown == QLatin1String("0"))
        next = key == QLatin1String(".") ? QStringLiteral("0.") : key;
    else
        next = shown + key;
    // Two more zeros on a lone 0 leave it a single 0.
    if (shown == QLatin1String("0") && key == QLatin1String("00"))
        next = QStringLiteral("0");
    setDisplay(Common::faToEn(next));
    // The three flags go down together: a number is now being typed, so the next operator key has
    // an operand to take.
    newNumber_ = false;
    operatorLast_ = false;
    operatorSinceDigit_ = false;
}

void Calculator::operation(const QString& key)
{
    // Without a number there is nothing to take as an operand, so the key is ignored.
    if (display().isEmpty() || display() == QLatin1String("."))
        return;
    lastOperator_ = key;
    operatorSinceDigit_ = true;
    if (operatorLast_) {
        // A second operator key in a row replaces the first.
        const QString line = expression();
        // Cuts the space and the old sign, two characters: "50 +" followed by - becomes "50 -".
        // The same operator again leaves the line unchanged.
        if (!line.isEmpty() && !line.endsWith(key))
            expression_->setText(line.chopped(2) + u' ' + key);
        pending_ = key;
        return;
    }
    operatorLast_ = true;
    newNumber_ = true;
    expression_->setText(Common::faToEn(expression() + u' ' + display() + u' ' + key));
    // The first operator only stores its number. From the second on, the shown number completes
    // the waiting operation: in 2 + 3 x, the x key works out 2 + 3, and 5 becomes the new first
    // operand.
    if (!first_) {
        first_ = displayValue();
    } else if (!second_) {
        second_ = displayValue();
        applyPending();
    }
    // Set only now, because applyPending() above still needs the previous operator.
    pending_ = lastOperator_;
}

void Calculator::applyPending()
{
    if (!first_ || !second_)
        return;
    const double a = *first_;
    const double b = *second_;
    // With "none" pending the first operand passes through unchanged, which lets an operator
    // follow a percent.
    double result = a;
    if (pending_ == QLatin1String("+"))
        result = Common::sum2(a, b);
    else if (pending_ == QLatin1String("-"))
        result = Common::sum2(a, -b);
    else if (pending_ == QLatin1String("x"))
        result = Common::multiply(a, b);
    else if (pending_ == QLatin1String("/"))
        result = Common::devide(a, b);
    setDisplay(formatResult(result));
    // Takes the computed value and not the formatted text, so shortening the display to two
    // decimals does not carry into the next step of a chain.
    first_ = result;
    second_.reset();
}

void Calculator::equals()
{
    if (display() == QLatin1String(".")) {
        // A number begun with a lone point: start over from the digits of the line.
        const QString line = expression();
        clear();
        setDisplay(line);
        return;
    }
    // Nothing is waiting, as after an earlier = or before any operator, so the display stays as it
    // is. submit() counts on this.
    if (lastOperator_ == QLatin1String("DONE") || !first_)
        return;
    newNumber_ = true;
    expression_->clear();
    // Read before applyPending() puts the result in the display.
    second_ = displayValue();
    // Skipped when no digit followed the last operator or percent: 50 + = stays 50 instead of
    // adding the shown 50 to itself.
    if (!operatorSinceDigit_)
        applyPending();
    newNumber_ = false;
    operatorLast_ = false;
    lastOperator_ = QStringLiteral("DONE");
    pending_ = QStringLiteral("none");
    first_.reset();
    second_.reset();
}

void Calculator::percent()
{
    if (display().isEmpty() || display() == QLatin1String("."))
        return;
    const double a = displayValue();
    const double c = Common::devide(a, 100);
    // With no first operand the number is simply divided by 100: 50 shows 0.5 as its result and
    // the line reads "50.0% = 0.5".
    if (!first_) {
        setDisplay(formatResult(c));
        expression_->setText(doubleText(a) + QStringLiteral("% = ") + doubleText(c));
    } else {
        // The percentage is taken of the first operand: in 200 + 10 % the second one becomes 200 *
        // 0.1 = 20 and the result is 220.
        second_ = Common::multiply(*first_, c);
        applyPending();
        // The percent has used the pending operation: the next operator key starts
        // from the shown result instead of applying it a second time.
        pending_ = QStringLiteral("none");
    }
    newNumber_ = true;
    // Makes a following = leave the result alone, since the percent has already worked it out.
    operatorSinceDigit_ = true;
}

// The typing flags need no reset: operators and percent are refused on an empty display, and the
// next digit sets the flags anew.
void Calculator::clear()
{
    first_.reset();
    second_.reset();
    lastOperator_ = QStringLiteral("none");
    pending_ = QStringLiteral("none");
    expression_->clear();
    setDisplay(QString());
}

void Calculator::submit()
{
    // Finishes a waiting operation first, so 50 + 30 followed by submit writes 80 to the field.
    equals();
    field_.setText(display());
    field_.deselect();
    // Runs after the field has its new text, so the callback can read the result there.
    if (onSubmit_)
        onSubmit_();
    if (MyNavi* navi = MyNavi::navi())
        navi->closeDialog(this);
}

double Calculator::displayValue() const
{
    return Test::tDouble(display());
}

void Calculator::setDisplay(const QString& text)
{
    display_->setText(text);
}

// Pads a single decimal to two, 12.5 to "12.50"; a whole number gets no point.
QString Calculator::formatResult(double value)
{
    QString text = Formater::formater(value, {.alwaysEn = true, .decimal_count = 2});
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point - 1 < 2)
        text += u'0';
    return text;
}

// Maps the keyboard to the calculator's keys. Enter means = and does not submit; Backspace removes
// one character and Delete clears everything.
void Calculator::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        press(QStringLiteral("="));
        return;
    case Qt::Key_Backspace:
        press(QStringLiteral("DEL"));
        return;
    case Qt::Key_Delete:
        press(QStringLiteral("C"));
        return;
    default:
        break;
    }
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        press(text);
    } else if (text == QLatin1String("+") || text == QLatin1String("-") || text == QLatin1String("/")) {
        press(text);
    } else if (text == QLatin1String("*")) {
        press(QStringLiteral("x"));
    } else if (text == QLatin1String("%") || text == QLatin1String(".")) {
        press(text);
    } else if (text == QLatin1String("=")) {
        press(text);
    } else {
        // Keys without a use here, such as Escape, go to the base class, which lets them travel on
        // to the parent.
        QFrame::keyPressEvent(event);
    }
}

void Calculator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(shape, MyColors::color_primary_dark());
}

void Calculator::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Without the focus, keys typed right after opening would not reach keyPressEvent().
    setFocus();
}
