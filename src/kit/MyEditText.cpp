/*
 * Turns QLineEdit into a framed field that draws its own frame, caption, icon and notice line and
 * places its own buttons. A user's edit reaches onEdited(), which refuses it, or formats it and
 * reports it to onChanged, while onTextChanged() records every new text for the next comparison.
 * The flag formatting_ marks the field's own rewrites so that they do not disturb that record.
 * Geometry starts from frameRect() and textSpan(), which layout, size hint and painting share.
 * layoutChildren() has to run again whenever the buttons, the notice or the size change.
 */
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "data/Formater.h"
#include "data/G.h"
#include "kit/CardNumberFormatter.h"
#include "kit/CustomTextInputFormatter.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "core/Common.h"
#include "kit/MyColors.h"
#include "core/Test.h"
#include "kit/calculator/Calculator.h"

namespace {
constexpr int kOuterVertical = 8;
constexpr int kInnerVertical = 14;
constexpr int kRowButton = 28;
constexpr int kPrefixSpace = 34;  // an 18 icon with 8 at its sides
constexpr int kCollapseWidth = 180;
constexpr int kCardLimit = 19;
constexpr int kNoticeMs = 4000;  // long enough to read, gone before the next field

QString shortened(int limit)
{
    return QStringLiteral("فقط %1 نویسه اول نگه داشته شد").arg(limit);
}

// Only '0' to '9' pass as digits, so filtered() sends the text through Common::faToEn before
// calling this.
QString keepOnly(const QString& text, const QString& allowed)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || allowed.contains(c))
            kept += c;
    }
    return kept;
}

// The digit filters keep the caret where the kept characters before it end.
TextEditValue filtered(const TextEditValue& value, const QString& allowed)
{
    const QString text = Common::faToEn(value.text);
    // Counting what survives before the caret gives its new place: "12a3" with the caret at 3
    // becomes "123" with the caret at 2.
    const int caret = int(keepOnly(text.left(value.selectionEnd), allowed).size());
    return TextEditValue::collapsed(keepOnly(text, allowed), caret);
}

TextEditValue limited(const TextEditValue& oldValue, const TextEditValue& newValue, int limit)
{
    // A limit of 0 or less means no limit.
    if (limit <= 0 || newValue.text.size() <= limit)
        return newValue;
    // A field that is already full rejects the edit as a whole. With a limit of 5, typing 9 into
    // "12345" after the 2 would otherwise give "12934" and lose the last digit. A paste into a
    // field that is not full is cut instead: "1234567" becomes "12345".
    if (oldValue.text.size() == limit)
        return oldValue;
    const int caret = qMin(newValue.selectionEnd, limit);
    return TextEditValue::collapsed(newValue.text.left(limit), caret);
}

// The most digits an amount may have: up to there it is stored and read back as typed.
constexpr int kAmountDigits = 15;

// The most digits of an amount whose grouped form fits in `limit` characters.
int digitsWithin(int limit)
{
    // The grouped form adds one separator for every three digits after the first group. For a
    // limit of 15, 13 digits need 17 characters and 12 need exactly 15, so the answer is 12. With
    // no limit it stays at kAmountDigits.
    int digits = kAmountDigits;
    while (limit > 0 && digits + (digits - 1) / 3 > limit)
        --digits;
    return digits;
}

// Why `typed` cannot stand in a number field of at most `limit` characters, empty when
// it can: dropping a stray character, or cutting digits, would store a number other than
// the one typed. A field that takes dialable characters only is a phone number: digits
// and one leading "+".
QString refusal(const MyEditText& field, const QString& typed, int limit)
{
    // The constructor never sets this hint, so a phone field is one whose creator set it.
    const bool phone = field.inputMethodHints().testFlag(Qt::ImhDialableCharactersOnly);
    const bool amount = field.options().isPrice;
    if (!amount && !field.options().isOnlyNum && !phone)
        return {};
    const QString text = Common::faToEn(typed);
    // A minus sign or a space is in none of these sets, so either one makes the whole entry
    // refused.
    const QString marks = amount ? QStringLiteral(",.") : phone ? QStringLiteral("+") : QString();
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            // Leading zeros go when the amount is grouped.
            if (digits > 0 || c != u'0')
                ++digits;
        } else if (!marks.contains(c) || (c == u'+' && i > 0)) {
            return QStringLiteral("مقدار وارد شده معتبر نیست");
        }
    }
    // Decimals were counted as digits too, so "1234.50" counts as 6. Only an amount is measured
    // here; other number fields are left to limited().
    const int most = digitsWithin(limit);
    // The largest amount is 10 to the power of the allowed digits, less one: 12 digits give
    // 999999999999.
    if (amount && digits > most)
        return QStringLiteral("بیشترین مبلغ مجاز %1 است").arg(Formater::formater(std::pow(10.0, most) - 1, {.decimal_count = 0}));
    return {};
}
}  // namespace

MyEditText::MyEditText(const QString& text, const MyEditTextOptions& options, QWidget* parent)
    : QLineEdit(text, parent), options_(options)
{
    setObjectName(options_.key);
    setFrame(false);
    // Qt's own limit stays wide open so that an overlong paste reaches onEdited(), which can
    // shorten it and say so. A lower value here would cut the text silently.
    setMaxLength(32767);
    const bool leftToRight = options_.isCard || options_.isDateView;
    setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    // Right in every mode: Latin digits would otherwise pull the text to the left.
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setFont(DisplayPrefs::font(options_.fontSize, options_.bold ? 600 : 300));
    // A date field takes no typing; its text comes from setText() or is emptied by the clear
    // button.
    setReadOnly(options_.readOnly || options_.isDateView || options_.widget);
    if (options_.passText)
        setEchoMode(QLineEdit::Password);
    if (options_.isPrice)
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    else if (options_.isOnlyNum || options_.isCard)
        setInputMethodHints(Qt::ImhDigitsOnly);

    QPalette colors = palette();
    const QColor textColor = options_.textColor.value_or(MyColors::text_black());
    QColor selection = MyColors::color_attention();
    selection.setAlpha(84);
    // A transparent base lets whatever lies behind the field show through.
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, textColor);
    colors.setColor(QPalette::Highlight, selection);
    colors.setColor(QPalette::HighlightedText, textColor);
    setPalette(colors);

    if (options_.prefixIconAsWidget) {
        // Reparenting hands the widget to the field, which then deletes it with its other
        // children.
        prefix_ = options_.prefixIconAsWidget;
        prefix_->setParent(this);
    }
    if (options_.widget) {
        // With a framed widget no buttons are made: clear_, more_ and calculator_ stay null, which
        // is why other methods test for them.
        options_.widget->setParent(this);
        setCursor(Qt::PointingHandCursor);
    } else {
        for (QAbstractButton* button : options_.left_icons) {
            button->setParent(this);
            // Without focus of their own, the buttons leave the keyboard in the text when they are
            // clicked.
            button->setFocusPolicy(Qt::NoFocus);
        }
        if (options_.isPrice && options_.showCalculator) {
            calculator_ = makeIconButton(MyIcons::calculator(MyColors::hint()),
                                         QStringLiteral("calculator"));
            connect(calculator_, &QToolButton::clicked, this, &MyEditText::openCalculator);
        }
        clear_ = makeIconButton(MyIcons::clear(MyColors::hint()), QStringLiteral("clear"));
        connect(clear_, &QToolButton::clicked, this, &MyEditText::clearText);
        more_ = makeIconButton(MyIcons::more(MyColors::hint()), QStringLiteral("more"));
        connect(more_, &QToolButton::clicked, this, [this] {
            QMenu menu(this);
            menu.setPalette(QPalette(MyColors::bg_white()));
            // The menu is built at each click from the current row, so the clear entry appears
            // only while there is text to clear. Every entry clicks the hidden button itself, so
            // that button's own handlers run.
            for (QAbstractButton* button : rowButtons()) {
                QAbstractButton* target = button;
                menu.addAction(button->icon(), QString(), target, [target] { target->click(); });
            }
            menu.exec(more_->mapToGlobal(QPoint(0, 0)));
        });
    }

    if (options_.max_line > 1 && !options_.widget) {
        // In this mode the user types into the plain text editor, while QLineEdit keeps the copy
        // of the text that the rest of the class reads.
        multiLine_ = new QPlainTextEdit(text, this);
        multiLine_->setFrameShape(QFrame::NoFrame);
        multiLine_->setPalette(colors);
        multiLine_->setFont(font());
        multiLine_->setReadOnly(isReadOnly());
        multiLine_->setLayoutDirection(layoutDirection());
        // Lines run from the field's start side whatever letter they begin with.
        QTextOption lines = multiLine_->document()->defaultTextOption();
        lines.setTextDirection(layoutDirection());
        lines.setAlignment(Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        multiLine_->document()->setDefaultTextOption(lines);
        setFocusProxy(multiLine_);
        connect(multiLine_, &QPlainTextEdit::textChanged, this, [this] {
            // No limit (0) keeps the whole text, as it does on one line.
            const int limit = effectiveMaxLength();
            const QString whole = multiLine_->toPlainText();
            const QString typed = limit > 0 ? whole.left(limit) : whole;
            if (typed.size() < whole.size())
                showNotice(shortened(limit));
            // A text set by the program reaches the editor through onTextChanged() and comes back
            // here unchanged. Stopping then ends the round trip and keeps onChanged for what the
            // user did.
            if (typed == QLineEdit::text())
                return;
            // A programmatic setText() does not emit textEdited, so the refusals and formatters of
            // onEdited() do not apply to multi-line text and onChanged has to be called here.
            QLineEdit::setText(typed);
            updateClearShown();
            if (options_.onChanged)
                options_.onChanged(typed);
        });
    }

    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeMs);
    connect(noticeTimer_, &QTimer::timeout, this, [this] { setNotice({}); });

    // The first record is made by hand, because the text given to the constructor was set before
    // any signal was connected.
    last_ = TextEditValue::atEnd(QLineEdit::text());
    connect(this, &QLineEdit::textEdited, this, &MyEditText::onEdited);
    connect(this, &QLineEdit::textChanged, this, &MyEditText::onTextChanged);
    // Enter calls onEditingComplete first. Focus moves to the next widget only when no onSubmitted
    // is given.
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (options_.onEditingComplete)
            options_.onEditingComplete();
        if (options_.onSubmitted)
            options_.onSubmitted(QLineEdit::text());
        else
            focusNextChild();
    });
    updateClearShown();
}

QToolButton* MyEditText::makeIconButton(const QIcon& icon, const QString& name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kRowButton, kRowButton);
    // Stays hidden until layoutChildren() decides that it belongs in the row and gives it a place.
    button->hide();
    return button;
}

// An amount with no limit of its own gets 15 characters, separators included, which leaves room
// for 12 digits. For other fields 0 means no limit.
int MyEditText::effectiveMaxLength() const
{
    return options_.isPrice && options_.max_lenght == 0 ? 15 : options_.max_lenght;
}

// Filters run before the limit so that dropped characters do not use up room, and the limit counts
// the formatted text with its separators. The card branch has its own cap, after which the general
// limit still applies.
TextEditValue MyEditText::format(const TextEditValue& oldValue, const TextEditValue& newValue) const
{
    TextEditValue value = newValue;
    if (options_.isCard) {
        value = filtered(value, QStringLiteral(" "));
        value = CardNumberFormatter::formatEditUpdate(oldValue, value);
        value = limited(oldValue, value, kCardLimit);
    }
    if (options_.isPrice)
        value = CustomTextInputFormatter::formatEditUpdate(oldValue, value, G::minDecimal());
    if (options_.isOnlyNum)
        value = filtered(value, QString());
    return limited(oldValue, value, effectiveMaxLength());
}

// The text before the edit comes from last_, or from previousText_ when onTextChanged() has
// already recorded the new text, so either order of the two signals works.
void MyEditText::onEdited()
{
    const int caret = cursorPosition();
    // QLineEdit reports the new text before it says that the user made it.
    const QString before = last_.text == QLineEdit::text() ? previousText_ : last_.text;
    const QString refused = refusal(*this, QLineEdit::text(), effectiveMaxLength());
    if (!refused.isEmpty()) {
        // The caret moves back by the number of characters the edit added: "123" turned into
        // "12x3" with the caret at 3 returns to 2. The bounds matter when the edit replaced a
        // selection.
        const int back = qBound(0, caret - int(QLineEdit::text().size() - before.size()), int(before.size()));
        // While the flag is up, onTextChanged() leaves last_ and previousText_ alone, so the
        // refused text does not become the base of the next comparison.
        formatting_ = true;
        QLineEdit::setText(before);
        setCursorPosition(back);
        formatting_ = false;
        previousText_ = last_.text = before;
        // The method ends here without calling onChanged, so the page is not told of a refused
        // text.
        showNotice(refused);
        return;
    }
    const TextEditValue result =
        format(TextEditValue::atEnd(before), TextEditValue::collapsed(QLineEdit::text(), caret));
    // What was said of an earlier try does not stand under a text the field took.
    setNotice({});
    const int limit = effectiveMaxLength();
    // An overlong raw text is not enough for the notice, because the filters may have removed the
    // surplus. The result must also fill the limit exactly.
    if (limit > 0 && result.text.size() == limit && QLineEdit::text().size() > limit)
        showNotice(shortened(limit));
    // setText() moves the caret to the end and clears the undo history, so it is used only when
    // something differs, and the caret is set after it.
    if (result.text != QLineEdit::text() || result.selectionEnd != caret) {
        formatting_ = true;
        QLineEdit::setText(result.text);
        setCursorPosition(result.selectionEnd);
        formatting_ = false;
    }
    previousText_ = last_.text = QLineEdit::text();
    updateClearShown();
    update();
    if (options_.onChanged)
        options_.onChanged(QLineEdit::text());
}

void MyEditText::onTextChanged()
{
    // The signal's own text can be stale: a formatter may have rewritten it meanwhile.
    const QString text = QLineEdit::text();
    // Texts set by the program are recorded here as well, but they are neither formatted nor
    // reported to onChanged.
    if (!formatting_) {
        previousText_ = last_.text;
        last_ = TextEditValue::collapsed(text, cursorPosition());
    }
    // The comparison spares the editor a reset while the user types in it, which would throw its
    // caret back to the start.
    if (multiLine_ && multiLine_->toPlainText() != text)
        multiLine_->setPlainText(text);
    // True when the button is shown over an empty text or missing beside a filled one.
    if (text.isEmpty() == clearShown_)
        updateClearShown();
    update();
}

void MyEditText::updateClearShown()
{
    const bool shown = options_.alwaysShowClearBtn && !options_.readOnly && !QLineEdit::text().isEmpty();
    // isVisible() is false while the field itself is not on screen or the row is collapsed, so in
    // those states a wanted clear button causes a new layout on each call.
    if (shown != clearShown_ || !clear_ || clear_->isVisible() != shown) {
        clearShown_ = shown;
        layoutChildren();
    }
}

void MyEditText::clearText()
{
    // Lowered first so that onTextChanged(), which clear() triggers, sees a matching state and
    // skips its own layout; the one at the end serves for all.
    clearShown_ = false;
    // onChanged runs twice for one click, first with the text still in place and then with an
    // empty one. A callback must cope with both.
    if (options_.onChanged)
        options_.onChanged(QLineEdit::text());
    setFocus();
    clear();
    if (multiLine_)
        multiLine_->clear();
    // clear() does not emit textEdited, so onEdited() never sees this change and the report is
    // made by hand.
    if (options_.onChanged)
        options_.onChanged(QString());
    layoutChildren();
}

void MyEditText::openCalculator()
{
    // A text that reads as 0 is removed, so the calculator starts from an empty field.
    if (Test::tDouble(QLineEdit::text()) == 0)
        clear();
    Calculator::open(*this, [this] {
        if (options_.afterCalculate)
            options_.afterCalculate();
        if (options_.onChanged)
            options_.onChanged(QLineEdit::text());
        updateClearShown();
        update();
    });
}

// The order of the list is the order from left to right. Clear is judged by clearShown_ and not by
// its visibility, because a collapsed row hides it although it still belongs to the row.
QList<QAbstractButton*> MyEditText::rowButtons() const
{
    QList<QAbstractButton*> row = options_.left_icons;
    if (calculator_)
        row.append(calculator_);
    if (clear_ && clearShown_)
        row.append(clear_);
    return row;
}

bool MyEditText::buttonsCollapsed() const
{
    // isVisibleTo() also answers correctly before the field's window is on screen, where
    // isVisible() would be false.
    return more_ && more_->isVisibleTo(this);
}

QRectF MyEditText::frameRect() const
{
    // The notice takes the room the field grew by for it, no more.
    const int reserve = qBound(0, height() - (sizeHint().height() - noticeHeight()), noticeHeight());
    // Suppose the field needs 64 without a notice and the notice needs 18. At a height of 82 the
    // frame gives up 18 at the bottom, at 70 it gives up 6, and at 64 nothing, so the frame keeps
    // its size until the layout has granted the room.
    return QRectF(rect()).adjusted(options_.margin, kOuterVertical, -options_.margin, -kOuterVertical - reserve);
}

QFont MyEditText::noticeFont() const
{
    return DisplayPrefs::font(options_.fontSize * 0.75, 400);
}

int MyEditText::noticeWidth() const
{
    // The 24 is the inset of 12 on each side that noticeRect() starts from.
    return width() - 2 * options_.margin - 24;
}

// A narrow field (a table's cell) wraps the line under its frame rather than lose its end.
int MyEditText::noticeHeight() const
{
    if (notice_.isEmpty())
        return 0;
    const QFontMetrics metrics(noticeFont());
    // Before the field has a usable width, one line is assumed.
    if (noticeWidth() <= 0)
        return metrics.height() + 2;
    // The extra 2 is the gap between frame and notice, which noticeRect() takes off again.
    return metrics.boundingRect(QRect(0, 0, noticeWidth(), QWIDGETSIZE_MAX), Qt::TextWordWrap, notice_).height() + 2;
}

QRectF MyEditText::noticeRect() const
{
    if (notice_.isEmpty())
        return {};
    const QRectF frame = frameRect();
    return {frame.left() + 12, frame.bottom() + 2, qreal(std::max(0, noticeWidth())), qreal(noticeHeight() - 2)};
}

void MyEditText::setCaption(QTextDocument& caption) const
{
    const QString label = options_.labelText + (options_.required ? Test::red(QStringLiteral("*")) : QString());
    caption.setDocumentMargin(0);
    caption.setHtml(MyText::toHtml(label, {.color = accent(),
                                           .height = 0,
                                           .size = floating() ? options_.fontSize * 0.8 : options_.fontSize}));
    // No width is imposed, so the caption is not wrapped and its size() is its natural extent, on
    // which captionPlace() relies.
    caption.setTextWidth(-1);
}

QRectF MyEditText::captionRect() const
{
    if (options_.labelText.isEmpty())
        return {};
    QTextDocument caption;
    setCaption(caption);
    return captionPlace(caption.size());
}

// In the field while it is empty, else floating on the frame's top edge.
QRectF MyEditText::captionPlace(const QSizeF& size) const
{
    const QRectF frame = frameRect();
    const bool up = floating();
    // At rest the caption ends where the text area ends on the right. Only that end is used, so
    // the left argument of 0 has no effect.
    const qreal x = (up ? frame.right() - 12 : textSpan(0).second) - size.width();
    return {QPointF(x, up ? frame.top() - size.height() / 2 : frame.center().y() - size.height() / 2), size};
}

void MyEditText::showNotice(const QString& text)
{
    setNotice(text);
    // Starting a running timer begins its interval again, so a repeated notice stays for the full
    // time. A timeout after the notice was already cleared changes nothing.
    noticeTimer_->start();
}

void MyEditText::setNotice(const QString& text)
{
    if (notice_ == text)
        return;
    notice_ = text;
    // sizeHint() includes the notice, so the surrounding layout must ask again. The children are
    // placed at once and frameRect() copes with the height of the moment.
    updateGeometry();
    layoutChildren();
}

bool MyEditText::focused() const
{
    return hasFocus() || (multiLine_ && multiLine_->hasFocus());
}

// A framed text shows the field's focus too, though the field, not the text, holds it.
QColor MyEditText::accent() const
{
    return focused() ? MyColors::color_attention() : MyColors::hint();
}

bool MyEditText::floating() const
{
    // A framed widget counts as content, so its caption is always up.
    return options_.widget || focused() || !QLineEdit::text().isEmpty();
}

void MyEditText::layoutChildren()
{
    const QRect frame = frameRect().toRect();
    const int centreY = frame.center().y();
    int left = frame.left() + 6;

    if (!options_.widget) {
        const QList<QAbstractButton*> row = rowButtons();
        // A single button never collapses, since the "more" button would take the same room.
        const bool collapse = row.size() >= 2 && width() < kCollapseWidth;
        // Visibility is set for every known button, including those that just left the row; the
        // calculator may be null.
        for (QAbstractButton* button : options_.left_icons + QList<QAbstractButton*>{calculator_, clear_}) {
            if (button)
                button->setVisible(!collapse && row.contains(button));
        }
        more_->setVisible(collapse);
        const QList<QAbstractButton*> shown = collapse ? QList<QAbstractButton*>{more_} : row;
        for (QAbstractButton* button : shown) {
            const QSize size = button->sizeHint().boundedTo(QSize(200, kRowButton));
            button->setGeometry(left, centreY - size.height() / 2, size.width(), size.height());
            // After the loop, left stands just past the last button, and textSpan() uses it as the
            // earliest start of the text.
            left += size.width() + 2;
        }
    }

    if (prefix_) {
        const QSize size = prefix_->sizeHint().expandedTo(QSize(24, 24));
        prefix_->setGeometry(frame.right() - 8 - size.width(), centreY - size.height() / 2, size.width(), size.height());
    }
    const auto [textLeft, right] = textSpan(left);
    // These margins confine the text that QLineEdit draws to the inside of the frame.
    setTextMargins(textLeft, frame.top() + kInnerVertical / 2, width() - right, height() - frame.bottom() + kInnerVertical / 2);
    // The area starts 11 below the frame's top and ends 7 above its bottom; the additional 4 at
    // the top keeps it clear of a floating caption.
    const QRect inner(textLeft, frame.top() + kInnerVertical / 2 + 4, right - textLeft, frame.height() - kInnerVertical - 4);
    if (multiLine_)
        multiLine_->setGeometry(inner);
    if (options_.widget)
        options_.widget->setGeometry(inner);
    update();
}

// Across the frame, from the end of the buttons row (`left`) to the prefix icon: where the
// text, or the framed widget, stands.
std::pair<int, int> MyEditText::textSpan(int left) const
{
    // The frame's edges as frameRect() gives them, which its height does not move.
    const int frameLeft = options_.margin;
    // Matches the right edge of the frame as a QRect, which is inclusive: a width of 200 and a
    // margin of 8 give 191.
    const int frameRight = width() - options_.margin - 1;
    const bool hasPrefix = prefix_ || !options_.prefixIconData.isNull();
    // With a width of 200, a margin of 8 and a padding of 16, a start of 14 gives a span from 24
    // to 175. A prefix icon takes another 26 and ends it at 149.
    return {qMax(left, frameLeft + options_.horizontalPadding),
            frameRight - options_.horizontalPadding - (hasPrefix ? kPrefixSpace - 8 : 0)};
}

QSize MyEditText::sizeHint() const
{
    const int line = QFontMetrics(font()).height();
    int content = line * qMax(1, options_.max_line);
    if (QWidget* framed = options_.widget) {
        // A framed text that wraps is as high as the field's present width needs.
        const auto [from, to] = textSpan(options_.margin + 6);
        // Without a positive span, as in a field that is still very narrow, the widget's own hint
        // is used.
        const bool wraps = framed->hasHeightForWidth() && to > from;
        content = qMax(content, wraps ? framed->heightForWidth(to - from) : framed->sizeHint().height());
    }
    return {200, content + 2 * (kOuterVertical + kInnerVertical) + noticeHeight()};
}

QSize MyEditText::minimumSizeHint() const
{
    // The full hinted height is also the minimum, so a tight layout can narrow the field but not
    // squash its lines.
    return {60, sizeHint().height()};
}

void MyEditText::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The line under the frame, and a framed text that wraps, take the lines the new width needs.
    const bool wraps = !notice_.isEmpty() || (options_.widget && options_.widget->hasHeightForWidth());
    // Only a new width can change the wrapping. Ignoring changes of height keeps the resize that
    // follows updateGeometry() from asking again.
    if (wraps && event->size().width() != event->oldSize().width())
        updateGeometry();
    layoutChildren();
}

void MyEditText::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Frame colour, frame width and caption position all depend on the focus.
    update();
}

void MyEditText::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

void MyEditText::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // Runs on a press of any mouse button, after QLineEdit has handled it.
    if (options_.onTap)
        options_.onTap();
}

void MyEditText::setLabelText(const QString& label)
{
    if (options_.labelText == label)
        return;
    options_.labelText = label;
    // A repaint is enough, because the caption has no part in the size hint or in the placing of
    // the children.
    update();
}

void MyEditText::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    layoutChildren();
    // The first field of a page takes the keyboard; later ones leave it there.
    if (options_.autoFocus && !isReadOnly() && !QApplication::focusWidget())
        setFocus();
}

void MyEditText::paintEvent(QPaintEvent* event)
{
    // When a child widget shows the text, the base drawing is left out, or the text would appear
    // twice.
    if (!options_.widget && !multiLine_)
        QLineEdit::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = frameRect();
    const bool focus = focused();

    QTextDocument caption;
    QRectF captionAt;
    QRectF gap;
    if (!options_.labelText.isEmpty()) {
        setCaption(caption);
        // The place is worked out from the very document drawn below, so the gap and the caption
        // agree.
        captionAt = captionPlace(caption.size());
        if (floating())
            gap = captionAt.adjusted(-4, 0, 4, 0);
    }

    // The frame leaves a gap for a floating caption, whatever is behind the field.
    QPainterPath outline;
    outline.addRoundedRect(frame, options_.borderRadius, options_.borderRadius);
    // The saved state limits the clip to the outline; without the restore the caption itself would
    // be clipped away.
    painter.save();
    if (!gap.isEmpty())
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(gap.toAlignedRect())));
    painter.setPen(QPen(focus ? MyColors::color_attention() : options_.border_color_unfoucse.value_or(MyColors::hint()),
                        focus ? 1.25 : 1.1));
    painter.drawPath(outline);
    painter.restore();

    if (!notice_.isEmpty()) {
        painter.save();
        painter.setFont(noticeFont());
        painter.setPen(MyColors::red());
        painter.drawText(noticeRect(), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextWordWrap, notice_);
        painter.restore();
    }

    // A prefix widget takes precedence over icon data. The icon is tinted at each painting, so it
    // follows the focus.
    if (!prefix_ && !options_.prefixIconData.isNull()) {
        const QPixmap icon = TintedIcon::pixmap(options_.prefixIconData, accent(), 18);
        const QRectF place(frame.right() - 8 - 18, frame.center().y() - 9, 18, 18);
        painter.drawPixmap(place.toRect(), icon);
    }
    if (options_.labelText.isEmpty())
        return;
    // Moves the origin for the caption, so anything drawn in field coordinates has to come before
    // this.
    painter.translate(captionAt.topLeft());
    caption.drawContents(&painter);
}
