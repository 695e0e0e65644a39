/*
 * Lays out the totals of received and paid cheques as two tables, one above the other, in a
 * scrollable dialog. content() builds the widgets from a ChequeSummary and show() hands them to
 * MyPopup. Nothing is added up here: counts and sums, the total line included, come ready in the
 * summary.
 */
#include "pages/money/ChequeSummaryPopup.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Formater.h"
#include "kit/Divider.h"
#include "kit/MyColors.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"

namespace {

// White, as every dialog writes on its dark ground.
MyText* text(const QString& markup, qreal size = 15)
{
    return new MyText(markup, {.color = MyColors::text_always_white(), .size = size});
}

// The tally is not owned: it points into the summary given to content(), so a Line must not
// outlive that call. table() reads it at once and keeps only the finished texts.
struct Line {
    QString label;
    const ChequeTally* tally;
};

QWidget* heading(const QString& title)
{
    return text(Test::gold(Test::bold(title)), 16);
}

// Gives each line a grid row: the label with its count in small brackets in column 0, the sum with
// the currency in column 1.
QWidget* table(const QList<Line>& lines, const QString& currency)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setHorizontalSpacing(24);
    for (int row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        layout->addWidget(text(line.label + Test::small(QStringLiteral(" (") + Formater::formater_int(line.tally->count)
                                                              + QLatin1Char(')'))),
                          row, 0);
        layout->addWidget(text(Formater::formaterBold(line.tally->sum) + Test::small(u' ' + currency)), row, 1);
    }
    // Column 1 takes the spare width, so the labels get only the room they need and the sums begin
    // right beside them.
    layout->setColumnStretch(1, 1);
    return grid;
}

} // namespace

QWidget* ChequeSummaryPopup::content(const ChequeSummary& summary, const QString& currency)
{
    const QString waiting = QStringLiteral("در انتظار : ");
    const QString passed = QStringLiteral("پاس شده: ");
    const QString notPassed = QStringLiteral("پاس نشده: ");
    const QString total = QStringLiteral("مجموع: ");
    auto* body = new QWidget;
    // Child widgets inherit this direction, so column 0 with the labels stands at the right of
    // each table.
    body->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(body);
    column->addWidget(heading(FinanceTexts::receivedCheques));
    const ChequeSide& in = summary.received;
    // Only this table has a line for endorsed cheques, so it has five lines where the one for paid
    // cheques has four.
    column->addWidget(table({{waiting, &in.waiting},
                             {passed, &in.passed},
                             {notPassed, &in.notPassed},
                             {QStringLiteral("واگذار شده: "), &in.endorsed},
                             {total, &in.total}},
                            currency));
    column->addSpacing(12);
    column->addWidget(new Divider);
    column->addSpacing(12);
    column->addWidget(heading(FinanceTexts::paidCheques));
    const ChequeSide& out = summary.paid;
    column->addWidget(table({{waiting, &out.waiting}, {passed, &out.passed}, {notPassed, &out.notPassed}, {total, &out.total}},
                            currency));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("chequeSummary"));
    // Lets the body grow with the dialog; otherwise it would keep its own size whatever room there
    // is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // On the dialog's own ground.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    // Read after both tables are in, as the size hint grows with their rows. The dialog is thus
    // asked for enough height to show them without scrolling.
    scroll->setMinimumHeight(body->sizeHint().height());
    return scroll;
}

void ChequeSummaryPopup::show(const ChequeSummary& summary, const QString& currency)
{
    MyPopup::custom(nullptr, content(summary, currency));
}
