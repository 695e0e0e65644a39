/*
 * Copies a label's text and layout settings into a document and leaves the text width unset.
 */
#include "support/LabelText.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextOption>

void layOutLike(QTextDocument& document, const QLabel* label)
{
    const QString text = label->text();
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText)
        document.setHtml(text);
    else
        document.setPlainText(text);
    // Starting from the document's own option keeps the settings not replaced below, such as tab
    // stops.
    QTextOption option = document.defaultTextOption();
    option.setAlignment(label->alignment() & Qt::AlignHorizontal_Mask);
    option.setTextDirection(label->layoutDirection());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
}
