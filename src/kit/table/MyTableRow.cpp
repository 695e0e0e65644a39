/*
 * Builds the label/value table as a plain column of widgets. myTable walks the rows, adds a
 * DividerLine for dividers and a MyTableLine from lineOf for the rest, and returns a widget
 * without a parent, which the caller has to place.
 */
#include "kit/table/MyTableRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "kit/table/MyTableLine.h"

namespace {

// A horizontal line 10 high, its stroke 1 thick, 5 in from both ends.
class DividerLine : public QWidget {
public:
    DividerLine() { setFixedHeight(10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(MyColors::text_black(), 1));
        const int y = height() / 2;
        // Ends at width() - 6 because the last pixel is width() - 1: at a width of 100 the line
        // covers 5 to 94.
        painter.drawLine(5, y, width() - 6, y);
    }
};

MyText* cellText(const QString& text, const std::optional<QColor>& color, QWidget* parent)
{
    auto* cell = new MyText(text, {.color = color}, parent);
    cell->setContentsMargins(8, 2, 8, 2);
    return cell;
}

QWidget* lineOf(const MyTableRow& row, const QColor& background)
{
    // With a valueView the row's value is not shown, so it is not offered for copying either.
    auto* line = new MyTableLine(row.onTap, row.valueView == nullptr ? row.value : std::nullopt);
    MyColors::setBackground(line, background);

    auto* columns = new QHBoxLayout(line);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(cellText(row.title, row.color, line), 1);
    QWidget* value = row.valueView;
    if (value == nullptr) {
        value = cellText(row.value.value_or(QString()), row.color, line);
        value->setToolTip(row.tooltip);
    } else {
        value->setContentsMargins(8, 2, 8, 2);
    }
    columns->addWidget(value, 1);
    if (row.third)
        columns->addWidget(cellText(*row.third, row.color, line), 1);
    return line;
}

} // namespace

bool MyTableRow::sameAs(const MyTableRow& other) const
{
    return title == other.title && value == other.value && third == other.third && color == other.color
           && valueView == other.valueView && isDivider == other.isDivider && tooltip == other.tooltip;
}

QWidget* MyTableRow::myTable(const QList<MyTableRow>& rows)
{
    auto* table = new QWidget;
    table->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const MyTableRow& row : rows) {
        if (row.isDivider) {
            column->addWidget(new DividerLine);
            continue;
        }
        // The search always succeeds, at the latest at the row itself. For rows A, B, A the third
        // finds index 0 and is light like the first; its own index 2 is never used.
        const auto first = std::find_if(rows.cbegin(), rows.cend(), [&row](const MyTableRow& r) { return r.sameAs(row); });
        const bool odd = (first - rows.cbegin()) % 2 == 1;
        column->addWidget(lineOf(row, odd ? MyColors::bg_gray() : MyColors::bg_light()));
    }
    return table;
}
