#include "support/TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>

#include <cmath>

#include "kit/MyEditText.h"
#include "support/LabelText.h"
#include "support/TestWindow.h"

namespace {

// A pixel of rounding either way is not a cut.
constexpr int kSlack = 1;

QString describe(const QWidget* widget, const QString& text, const QString& how)
{
    const QString name = widget->objectName().isEmpty() ? QString() : QStringLiteral(" ") + widget->objectName();
    return QStringLiteral("%1%2 \"%3\": %4").arg(QString::fromLatin1(widget->metaObject()->className()), name,
                                                 text.simplified(), how);
}

// How far the ink of the document's lines runs past `from` or `to` (in its own x): a line
// can fit by its advance and still be drawn past its box (a right-to-left line moved by the
// blanks before its break loses its first letter).
qreal inkPast(const QTextDocument& document, qreal from, qreal to)
{
    qreal past = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
            for (const QGlyphRun& run : layout->lineAt(i).glyphRuns()) {
                const QRectF ink = run.boundingRect().translated(layout->position().x(), 0);
                past = std::max({past, from - ink.left(), ink.right() - to});
            }
        }
    }
    return past;
}

// Whether a widget's children scroll sideways in it, where a part out of sight is no cut.
bool scrollsSideways(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area != nullptr && area->viewport() == widget && area->horizontalScrollBar()->isVisible();
}

// The stretch of the widget's x (its own) that its ancestors up to the window show: a list
// narrower than an entry cuts the entry's text, however wide its label is.
std::pair<int, int> shownAcross(const QWidget* widget, const QWidget* window)
{
    int left = 0;
    int right = widget->width();
    int x = 0;  // the widget's left edge in the ancestor's coordinates
    for (const QWidget* w = widget; w != window && w->parentWidget() != nullptr; w = w->parentWidget()) {
        x += w->x();
        const QWidget* parent = w->parentWidget();
        if (scrollsSideways(parent))
            continue;
        left = std::max(left, -x);
        right = std::min(right, parent->width() - x);
    }
    return {left, right};
}

QString labelCut(const QLabel* label, const QWidget* window)
{
    const QString text = label->text();
    if (text.isEmpty())
        return {};
    const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int room = box.width() - label->indent();
    QTextDocument document;
    layOutLike(document, label);
    document.setTextWidth(label->wordWrap() ? room : -1);
    // A word longer than the line, or an unwrapped line, runs past the box.
    const int wide = int(std::ceil(document.idealWidth()));
    if (wide > room + kSlack)
        return describe(label, document.toPlainText(), QStringLiteral("%1 wide in %2").arg(wide).arg(room));
    if (label->wordWrap() && label->hasHeightForWidth()) {
        const int tall = label->heightForWidth(label->width());
        if (tall > label->height() + kSlack)
            return describe(label, document.toPlainText(), QStringLiteral("%1 tall in %2").arg(tall).arg(label->height()));
    }
    document.setTextWidth(room);
    const auto [left, right] = shownAcross(label, window);
    if (const qreal past = inkPast(document, std::max(0, left - box.left()), std::min(room, right - box.left())); past > kSlack)
        return describe(label, document.toPlainText(), QStringLiteral("drawn %1 past its box").arg(past, 0, 'f', 1));
    return {};
}

QString buttonCut(const QAbstractButton* button)
{
    QString text = button->text();
    text.remove(u'&');
    if (text.isEmpty())
        return {};
    int wide = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        wide += button->iconSize().width() + 4;
    // A tool button's style measures its caption with the padding a style sheet gives it;
    // one with an icon alone shows no caption.
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        wide = tool->sizeHint().width();
    }
    const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    if (check || radio) {
        const QStyle* style = button->style();
        wide += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                + style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr,
                                     button);
    }
    if (wide > button->width() + kSlack)
        return describe(button, text, QStringLiteral("%1 wide in %2").arg(wide).arg(button->width()));
    return {};
}

// A read-only field's text, which no typing scrolls into view, and what a field of the kit
// draws itself: its caption and the line under its frame.
QString fieldCut(const QLineEdit* field, const QWidget* window)
{
    const auto* kit = qobject_cast<const MyEditText*>(field);
    const bool ownText = kit == nullptr || (kit->multiLine() == nullptr && kit->options().widget == nullptr);
    if (field->isReadOnly() && ownText && !field->displayText().isEmpty()) {
        // Qt's line edit keeps two pixels of its own at either side of the text.
        const int room = field->contentsRect().width() - field->textMargins().left() - field->textMargins().right() - 4;
        const int wide = field->fontMetrics().horizontalAdvance(field->displayText());
        if (wide > room + kSlack)
            return describe(field, field->displayText(), QStringLiteral("%1 wide in %2").arg(wide).arg(room));
    }
    if (kit == nullptr)
        return {};
    const auto [left, right] = shownAcross(kit, window);
    const QRectF caption = kit->captionRect();
    if (!caption.isEmpty() && (caption.left() < left - kSlack || caption.right() > right + kSlack))
        return describe(kit, kit->options().labelText,
                        QStringLiteral("caption %1 wide in %2").arg(caption.width()).arg(right - left));
    const QRectF notice = kit->noticeRect();
    if (!notice.isEmpty() && notice.bottom() > kit->height() + kSlack)
        return describe(kit, kit->notice(), QStringLiteral("line under the frame ends %1 below the field").arg(notice.bottom() - kit->height()));
    return {};
}

} // namespace

QStringList TextFit::cut(QWidget* window)
{
    QStringList cuts;
    if (window == nullptr)
        return cuts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisibleTo(window) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        QString found;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            found = labelCut(label, window);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            found = buttonCut(button);
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            found = fieldCut(field, window);
        if (!found.isEmpty())
            cuts << found;
    }
    return cuts;
}

QStringList TextFit::cutAtSizes(QWidget* window)
{
    QStringList cuts;
    if (window == nullptr)
        return cuts;
    const QSize original = window->size();
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        // A layout whose heights follow the width takes more than one pass to settle.
        TestWindow::settle();
        TestWindow::settle();
        for (const QString& cut : TextFit::cut(window))
            cuts << QStringLiteral("%1x%2: %3").arg(size.width()).arg(size.height()).arg(cut);
    }
    window->resize(original);
    TestWindow::settle();
    return cuts;
}
