/*
 * Lays out one list row with a wrapping title above a wrapping subtitle and a small button beside
 * them. The same onMenu callback goes to the ListRow base and to the button, so both ways lead to
 * one menu.
 */
#include "pages/invoice/PreInvoiceRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyText.h"

PreInvoiceRow::PreInvoiceRow(const PreInvoiceRowOptions& options, QWidget* parent)
    : ListRow(options.onTap, options.onMenu, parent)
    , title_(new MyText(options.title, {.bold = true}))
    , subtitle_(new MyText(options.subtitle, {.color = MyColors::hint(), .size = 13}))
    , more_(new MyIconButtonSmall(options.onMenu))
{
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    more_->setObjectName(QStringLiteral("preInvoiceMore"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    // Stretch 1 gives the spare width to the texts, while the button keeps its own size and stays
    // vertically centred.
    row->addLayout(texts, 1);
    row->addWidget(more_, 0, Qt::AlignVCenter);
}
