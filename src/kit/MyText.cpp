#include "kit/MyText.h"

#include "kit/DisplayPrefs.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/SignedNumbers.h"

namespace {

const QStringList kTags = {QStringLiteral("<bold>"), QStringLiteral("<red>"),   QStringLiteral("<small>"),
                           QStringLiteral("<gold>"), QStringLiteral("<green>"), QStringLiteral("<blue>")};

QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Blanks before a line break (markup closing between them) leave no ink, yet the engine
// moves a right-to-left line by their width, past the start of its box.
QString withoutBlanksBeforeBreaks(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    static const QRegularExpression blanks(QStringLiteral("[^\\S\\n]+((?:<(?://)?[a-z]+>)*)\\n"));
    return QString(text).replace(blanks, QStringLiteral("\\1\n"));
}

// Rich text sizes are in points; the controls speak logical pixels.
QString sizeCss(qreal pixels)
{
    return QStringLiteral("font-size:%1pt;").arg(pixels * 72.0 / 96.0, 0, 'f', 2);
}

QString spanCss(const QColor& color, qreal pixels, int weight)
{
    return QStringLiteral("color:%1;%2font-weight:%3;").arg(color.name(QColor::HexArgb), sizeCss(pixels)).arg(weight);
}

// The colour, size and weight of a piece of markup: the base's, changed by its tags in turn.
struct SpanStyle {
    QColor color;
    qreal size;
    int weight;
};

SpanStyle styleOf(const MyText::Piece& piece, const SpanStyle& base)
{
    SpanStyle style = base;
    for (const QString& tag : piece.tags) {
        const MyText::Style tagStyle = MyText::getStyle(tag);
        style.color = tagStyle.color.value_or(style.color);
        style.weight = tagStyle.weight.value_or(style.weight);
        if (tagStyle.sizeFactor)
            style.size = base.size * *tagStyle.sizeFactor;
    }
    return style;
}

// The span's format as the rich text reader makes it of spanCss and the paragraph's font.
QTextCharFormat spanFormat(const QString& family, const QColor& color, qreal pixels, int weight)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setForeground(QColor::fromRgba(color.rgba()));
    format.setFontPointSize(QString::number(pixels * 72.0 / 96.0, 'f', 2).toDouble());
    format.setFontWeight(weight);
    return format;
}

// A span of markup as drawn. In a left-to-right label a span of Persian words keeps its own
// right-to-left order, isolated by its first strong letter: a date's " (12 دقیقه پیش)" would
// otherwise read "(دقیقه پیش 12)".
QString drawnPiece(const QString& text, const MyTextOptions& options)
{
    const QString drawn = SignedNumbers::leftToRight(MyText::faEn(text, options.showOnlyEng));
    if (options.textDirection != Qt::LeftToRight)
        return drawn;
    // The blanks around the span stay outside, between it and its neighbours.
    const auto blank = [](QChar c) { return c.isSpace(); };
    const qsizetype start = std::find_if_not(drawn.cbegin(), drawn.cend(), blank) - drawn.cbegin();
    const qsizetype end = drawn.crend() - std::find_if_not(drawn.crbegin(), drawn.crend(), blank);
    if (start >= end)
        return drawn;
    return drawn.left(start) + QChar(0x2068) + drawn.mid(start, end - start) + QChar(0x2069) + drawn.mid(end);
}

// Blanks other than spaces, and controls, are left to the rich text reader's own rules.
bool onlySpaces(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c < u' ' || (c != u' ' && c.isSpace()); });
}

}  // namespace

MyText::MyText(const QString& text, const MyTextOptions& options, QWidget* parent)
    : QLabel(parent), source_(text), options_(options)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    render();
}

MyText::~MyText() = default;

void MyText::setText(const QString& text)
{
    source_ = text;
    render();
}

void MyText::setColor(const QColor& color)
{
    options_.color = color;
    render();
}

qreal MyText::effectiveSize() const
{
    return options_.size.value_or(15) * DisplayPrefs::fontFactor();
}

QString MyText::shownText() const
{
    if (haveTag(source_)) {
        QString shown;
        for (const Piece& piece : split(source_))
            shown += faEn(piece.text, options_.showOnlyEng);
        return shown;
    }
    QString shown = faEn(source_, options_.showOnlyEng);
    if (options_.max_lenght > 0 && shown.size() > options_.max_lenght)
        shown = shown.left(options_.max_lenght) + QStringLiteral("...");
    return shown;
}

QString MyText::toHtml(const QString& text, const MyTextOptions& options)
{
    const qreal size = options.size.value_or(15) * DisplayPrefs::fontFactor();
    const QColor color = options.color.value_or(MyColors::text_black());
    const int weight = options.bold ? 500 : 300;

    QString body;
    const QString source = withoutBlanksBeforeBreaks(text);
    if (haveTag(source)) {
        for (const Piece& piece : split(source)) {
            const SpanStyle style = styleOf(piece, {color, size, weight});
            body += QStringLiteral("<span style=\"%1\">%2</span>")
                        .arg(spanCss(style.color, style.size, style.weight),
                             escaped(drawnPiece(piece.text, options)));
        }
    } else {
        QString shown = faEn(source, options.showOnlyEng);
        if (options.max_lenght > 0 && shown.size() > options.max_lenght)
            shown = shown.left(options.max_lenght) + QStringLiteral("...");
        body = QStringLiteral("<span style=\"%1word-spacing:%2px;\">%3</span>")
                   .arg(spanCss(color, size, weight))
                   .arg(options.height, 0, 'f', 1)
                   .arg(escaped(SignedNumbers::leftToRight(shown)));
    }

    const bool rtl = options.textDirection == Qt::RightToLeft;
    const Qt::Alignment horizontal = QStyle::visualAlignment(options.textDirection, options.align) & Qt::AlignHorizontal_Mask;
    const QString align = horizontal & Qt::AlignHCenter ? QStringLiteral("center")
                          : horizontal & Qt::AlignJustify ? QStringLiteral("justify")
                          : horizontal & Qt::AlignLeft    ? QStringLiteral("left")
                                                          : QStringLiteral("right");
    // Height 0 keeps the font's own line height.
    const QString lineHeight = options.height > 0
                                   ? QStringLiteral("line-height:%1%;").arg(qRound(options.height * 100))
                                   : QString();
    return QStringLiteral("<p dir=\"%1\" align=\"%2\" style=\"margin:0;%3font-family:'%4';\">%5</p>")
        .arg(rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"), align, lineHeight,
             DisplayPrefs::font(size, weight).family(), body);
}

void MyText::setMarkup(QTextDocument& document, const QString& text, const MyTextOptions& options)
{
    if (!onlySpaces(text)) {
        document.setHtml(toHtml(text, options));
        return;
    }
    const qreal size = options.size.value_or(15) * DisplayPrefs::fontFactor();
    const QColor color = options.color.value_or(MyColors::text_black());
    const int weight = options.bold ? 500 : 300;
    const QString family = DisplayPrefs::font(size, weight).family();

    // The runs as the reader takes their spaces: none at the start, one of each run,
    // across spans too.
    QList<std::pair<QString, QTextCharFormat>> runs;
    bool spaceBefore = true;
    const auto append = [&](const QString& piece, const QTextCharFormat& format) {
        QString kept;
        kept.reserve(piece.size());
        for (const QChar c : piece) {
            if (c == u' ' && spaceBefore)
                continue;
            spaceBefore = c == u' ';
            kept += c;
        }
        if (!kept.isEmpty())
            runs.append({kept, format});
    };
    if (haveTag(text)) {
        for (const Piece& piece : split(text)) {
            const SpanStyle style = styleOf(piece, {color, size, weight});
            append(drawnPiece(piece.text, options), spanFormat(family, style.color, style.size, style.weight));
        }
    } else {
        QString shown = faEn(text, options.showOnlyEng);
        if (options.max_lenght > 0 && shown.size() > options.max_lenght)
            shown = shown.left(options.max_lenght) + QStringLiteral("...");
        QTextCharFormat format = spanFormat(family, color, size, weight);
        // The reader takes the spacing's text in 64ths of a pixel.
        format.setFontWordSpacing(qRound(QString::number(options.height, 'f', 1).toDouble() * 64) / 64.0);
        append(SignedNumbers::leftToRight(shown), format);
    }
    // An empty paragraph is left to the reader, which gives it a block of its own kind.
    if (runs.isEmpty()) {
        document.setHtml(toHtml(text, options));
        return;
    }

    // As setHtml: nothing of the filling to undo.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLayoutDirection(options.textDirection);
    const Qt::Alignment horizontal = QStyle::visualAlignment(options.textDirection, options.align) & Qt::AlignHorizontal_Mask;
    block.setAlignment(horizontal & Qt::AlignHCenter   ? Qt::AlignHCenter
                       : horizontal & Qt::AlignJustify ? Qt::AlignJustify
                       : horizontal & Qt::AlignLeft    ? Qt::AlignLeft | Qt::AlignAbsolute
                                                       : Qt::AlignRight | Qt::AlignAbsolute);
    if (options.height > 0)
        block.setLineHeight(qRound(options.height * 100), QTextBlockFormat::ProportionalHeight);
    QTextCharFormat paragraph;
    paragraph.setFontFamilies({family});
    // One edit: the document is laid out once, when measured, not at each piece.
    cursor.beginEditBlock();
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(paragraph);
    for (const auto& [run, format] : runs)
        cursor.insertText(run, format);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

void MyText::render()
{
    setLayoutDirection(options_.textDirection);
    setAlignment(options_.align | (alignment() & Qt::AlignVertical_Mask));
    setFont(DisplayPrefs::font(effectiveSize(), options_.bold ? 500 : 300));
    QLabel::setText(toHtml(source_, options_));
    // The label's own copy of the text is never laid out: this document is measured and painted.
    document_ = std::make_unique<QTextDocument>();
    document_->setUndoRedoEnabled(false);
    document_->setDocumentMargin(0);
    document_->setDefaultFont(font());
    setMarkup(*document_, source_, options_);
    forgetSizes();
}

void MyText::forgetSizes() const
{
    hints_.reset();
    unbroken_.reset();
}

QTextDocument& MyText::document() const
{
    // The label's font and options, as the label gives them to its own copy.
    if (document_->defaultFont() != font()) {
        document_->setDefaultFont(font());
        forgetSizes();
    }
    // Setting an option lays the document out again: only a changed one is set.
    QTextOption option = document_->defaultTextOption();
    const QTextOption::WrapMode wrap = wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap;
    if (option.alignment() != alignment() || option.wrapMode() != wrap) {
        option.setAlignment(alignment());
        option.setWrapMode(wrap);
        document_->setDefaultTextOption(option);
        forgetSizes();
    }
    return *document_;
}

void MyText::layOut(QTextDocument& doc, qreal width)
{
    if (doc.textWidth() != width)
        doc.setTextWidth(width);
}

bool MyText::measuresItself() const
{
    // An indent, or the one a frame implies, is left to QLabel's own measure.
    return indent() <= 0 && frameWidth() == 0;
}

const MyText::Unbroken& MyText::unbroken(QTextDocument& doc) const
{
    if (!unbroken_) {
        layOut(doc, QWIDGETSIZE_MAX);
        // A glyph's overhang is far less than the font's size; the engine's least bearing
        // covers the font's own glyphs, the size those of any font standing in for it.
        // A tab's width may follow the line's width: such a text is always laid out.
        const QFontMetricsF metrics(doc.defaultFont());
        const qreal room = source_.contains(u'\t') ? qInf()
                                                   : metrics.height() + std::max(-metrics.minRightBearing(), 0.0);
        unbroken_ = Unbroken{doc.idealWidth(), doc.size().height(), room};
    }
    return *unbroken_;
}

QSizeF MyText::sizeAt(QTextDocument& doc, int width) const
{
    if (doc.textWidth() != width) {
        const Unbroken& lines = unbroken(doc);
        // As wide as the width asked, as a layout there gives it.
        if (width >= lines.widest + lines.room)
            return {qreal(width), lines.height};
    }
    layOut(doc, width);
    return doc.size();
}

QSizeF MyText::preferredSize(QTextDocument& doc) const
{
    // QTextDocument::adjustSize lays the text out 80 'x' wide, then narrower in proportion to
    // its area (narrower still when that is tall), and ends at the widest line it got: lines
    // that stand unbroken at the widths it tries end at their own widest.
    const Unbroken& lines = unbroken(doc);
    const int tried = QFontMetrics(doc.defaultFont()).horizontalAdvance(u'x') * 80;
    const auto area = uint(5 * lines.height * tried / 3);
    auto narrower = int(std::sqrt(double(area)));
    while (qint64(narrower) * narrower > qint64(area))
        --narrower;
    while (qint64(narrower + 1) * (narrower + 1) <= qint64(area))
        ++narrower;
    if (std::min(narrower, tried) >= lines.widest + lines.room && !(narrower * 3 < 5 * lines.height)) {
        layOut(doc, lines.widest);
    } else {
        doc.adjustSize();
    }
    return doc.size();
}

QSize MyText::sizeForWidth(int width) const
{
    // As QLabel measures its copy: at the width less what surrounds the text, or in its
    // preferred shape for -1, or on one line without word wrap.
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const int around = 2 * margin();
    QTextDocument& doc = document();
    QSizeF size;
    if (!wordWrap()) {
        layOut(doc, -1);
        size = doc.size();
    } else if (width >= 0) {
        size = sizeAt(doc, std::max(width - around - margins.left() - margins.right(), 0));
    } else {
        size = preferredSize(doc);
    }
    return QSize(qCeil(size.width()) + around + margins.left() + margins.right(),
                 qCeil(size.height()) + around + margins.top() + margins.bottom())
        .expandedTo(minimumSize());
}

int MyText::heightForWidth(int width) const
{
    if (!measuresItself())
        return QLabel::heightForWidth(width);
    return sizeForWidth(width).height();
}

QSize MyText::minimumSizeHint() const
{
    if (!measuresItself())
        return QLabel::minimumSizeHint();
    ensurePolished();
    // A font, wrap or alignment changed since drops the kept hints.
    (void)document();
    const Hints::Frame frame{contentsMargins(), margin(), minimumSize()};
    if (!hints_ || hints_->frame != frame) {
        const QSize preferred = sizeForWidth(-1);
        // The widest word across, one line high at most.
        QSize least(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
        least.setHeight(std::min(least.height(), preferred.height()));
        hints_ = Hints{frame, preferred, least};
    }
    return hints_->least;
}

QSize MyText::sizeHint() const
{
    if (!measuresItself())
        return QLabel::sizeHint();
    (void)minimumSizeHint();
    return hints_->preferred;
}

void MyText::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextDocument& doc = document();
    layOut(doc, area.width());
    const qreal height = doc.documentLayout()->documentSize().height();
    qreal top = 0;
    if (alignment() & Qt::AlignVCenter)
        top = std::max((area.height() - height) / 2, 0.0);
    else if (alignment() & Qt::AlignBottom)
        top = std::max(area.height() - height, 0.0);
    // The rich-text engine puts a line's extra height under its glyphs; half of it goes
    // above instead, so a line sits centred on the font's ascent and descent in its box.
    const QTextLayout* first = doc.firstBlock().layout();
    if (options_.height > 1 && first != nullptr && first->lineCount() > 0)
        top += first->lineAt(0).height() * (options_.height - 1) / 2;

    QPainter painter(this);
    painter.setClipRect(area);
    painter.translate(area.x(), area.y() + qRound(top));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    doc.documentLayout()->draw(&painter, context);
}

bool MyText::haveTag(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QString& tag : kTags) {
        if (text.contains(tag))
            return true;
    }
    return false;
}

QString MyText::getFirstTag(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('>'));
    return end < 0 ? QString() : text.left(end + 1);
}

QString MyText::getEndTag(const QString& tag)
{
    QString name = tag;
    name.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    return QStringLiteral("<//") + name + QLatin1Char('>');
}

QString MyText::removeTag(const QString& text, const QString& tag)
{
    QString result = text;
    return result.remove(tag).remove(getEndTag(tag));
}

QList<MyText::Piece> MyText::split(const QString& text)
{
    QList<Piece> pieces;
    split_text(text, QString(), pieces);
    return pieces;
}

void MyText::split_text(const QString& text, const QString& enclosing, QList<Piece>& pieces)
{
    // A loop over the rest rather than a call per span: a long text of many spans must
    // not run out of stack.
    QString outer = enclosing;
    for (qsizetype at = 0; at < text.size(); outer.clear()) {
        if (text.at(at) != QLatin1Char('<')) {
            const qsizetype open = text.indexOf(QLatin1Char('<'), at);
            if (open < 0) {
                pieces.append({text.mid(at), {}});
                return;
            }
            pieces.append({text.mid(at, open - at), {}});
            at = open;
            continue;
        }

        // The rest without a copy: copying it at each span would make long texts quadratic.
        const QString tag = getFirstTag(QString::fromRawData(text.constData() + at, text.size() - at));
        const qsizetype close = tag.isEmpty() ? -1 : text.indexOf(getEndTag(tag), at);
        if (close < 0) {
            // An unclosed tag shows as typed, with everything after it.
            pieces.append({text.mid(at), {}});
            return;
        }
        const qsizetype spanEnd = close + getEndTag(tag).size();
        const QString enclosed = removeTag(text.mid(at, spanEnd - at), tag);
        if (haveTag(enclosed)) {
            split_text(enclosed, tag, pieces);
        } else {
            QStringList tags{tag};
            if (!outer.isEmpty())
                tags.append(outer);
            pieces.append({enclosed, tags});
        }
        at = spanEnd;
    }
}

MyText::Style MyText::getStyle(const QString& tag)
{
    if (tag == QLatin1String("<bold>"))
        return {.weight = 600};
    if (tag == QLatin1String("<red>"))
        return {.color = MyColors::red()};
    if (tag == QLatin1String("<small>"))
        return {.sizeFactor = 2.0 / 3.0};
    if (tag == QLatin1String("<gold>"))
        return {.color = QColor(205, 127, 50)};
    if (tag == QLatin1String("<green>"))
        return {.color = MyColors::green()};
    if (tag == QLatin1String("<blue>"))
        return {.color = QColor(0x44, 0x8A, 0xFF)};
    return {.weight = 500};
}

QString MyText::faEn(const QString& text, bool showOnlyEng)
{
    if (showOnlyEng)
        return Common::faToEn(text);
    if (DisplayPrefs::showFaNum())
        return Common::enToFa(text);
    return text;
}
