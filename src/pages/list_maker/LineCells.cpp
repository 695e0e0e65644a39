/*
 * Supplies the building blocks of the line tables: text cells that react to clicks, compact edit
 * fields, the table with draggable rows, a sideways scroll area and a thin divider. The functions
 * return new widgets without a parent of their own, so the caller places them in a layout. A drag
 * in the table changes the document directly through moveLive().
 */
#include "pages/list_maker/LineCells.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/table/DraggableTable.h"
#include "pages/list_maker/LineDocument.h"

LineTextCell::LineTextCell(const QString& text, const TextCellOptions& options, QWidget* parent)
    : MyText(text, {.align = Qt::AlignCenter, .bold = options.header, .size = 13}, parent)
    , onClick_(options.onClick)
{
    setContentsMargins(4, 4, 4, 4);
    // The hand cursor appears only on cells that do something when clicked.
    if (onClick_)
        setCursor(Qt::PointingHandCursor);
}

void LineTextCell::mouseReleaseEvent(QMouseEvent* event)
{
    MyText::mouseReleaseEvent(event);
    // The click counts on release and only inside the cell, so pressing and then dragging the
    // pointer out cancels it. The callback comes last, after the base class has finished with the
    // event.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_)
        onClick_();
}

void LineTextCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    MyText::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Common::copyToClipboard(text());
}

MyEditText* LineCells::edit(const QString& text, const EditCellOptions& options)
{
    // Numeric fields accept up to 30 characters and free text up to 2000. The calculator and the
    // permanent clear button are switched off to keep the cell compact.
    auto* field = new MyEditText(text, {.alwaysShowClearBtn = false,
                                        .autoFocus = false,
                                        .fontSize = 13,
                                        .horizontalPadding = 6,
                                        .isPrice = options.numeric,
                                        .key = options.key,
                                        .margin = 2,
                                        .max_lenght = options.numeric ? 30 : 2000,
                                        .onChanged = options.onUpdate,
                                        .onSubmitted = [enter = options.onEnter](const QString&) {
                                            // The submitted text is not passed on, since onEnter
                                            // takes no argument and onUpdate reports the changes
                                            // of the text.
                                            if (enter)
                                                enter();
                                        },
                                        .showCalculator = false});
    field->setAlignment(Qt::AlignCenter);
    field->setMinimumWidth(40);
    field->setCursorPosition(int(text.size()));
    return field;
}

DraggableTable* LineCells::table(LineDocument& document, DraggableTableOptions options, qreal gridOpacity)
{
    QColor line = MyColors::text_black();
    // The opacity runs from 0, invisible, to 1, the full text colour.
    line.setAlphaF(gridOpacity);
    // Border and reorder handler are set here and replace whatever the caller put into these two
    // options.
    options.border = TableBorder{.color = line, .width = 1};
    // The table is drawn from the document, which outlives it.
    options.onReorder = [&document](int from, int to) { document.moveLive(from, to); };
    return new DraggableTable(std::move(options));
}

QScrollArea* LineCells::sideways(DraggableTable* table)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(table);
    // With vertical scrolling off, the height must hold the whole table and the horizontal scroll
    // bar: a table of 200 and a bar of 14 give 214. The hint is read once, so the table must have
    // its rows before this call.
    scroll->setFixedHeight(table->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    return scroll;
}

QWidget* LineCells::divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(MyColors::hint().name()));
    return line;
}
