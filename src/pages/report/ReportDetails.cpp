/*
 * Fills a list page from Report::arrayAll, which has to hold its rows before the page is
 * constructed. The constructor sizes the model by that list, row() builds a row's widget by index,
 * and a tap leads to open().
 */
#include "pages/report/ReportDetails.h"

#include "core/Common.h"
#include "data/report/Report.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/list/MemoryListModel.h"
#include "pages/report/ReportDetailRow.h"

namespace {

// The tables of the rows' records: a record edited from its row (its name, its picture) is
// drawn anew.
QStringList tablesShown()
{
    QStringList tables;
    for (const ReportDetailStruct& row : Report::arrayAll())
        if (!row.view.isEmpty() && !tables.contains(row.view))
            tables << row.view.toString();
    return tables;
}

} // namespace

// The model is made inside the base call, so model_ can only fetch it back once ListPage is
// constructed.
ReportDetails::ReportDetails(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return row(index); },
               {.bar = {.desc = Report::reportTitle(), .type = 1}, .watched = tablesShown()}, parent)
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    model_->reset(int(Report::arrayAll().size()));
    refresh();
}

QWidget* ReportDetails::row(int index)
{
    const ReportDetailStruct row = Report::arrayAll().value(index);
    std::function<void()> onTap;
    if (!row.view.isEmpty())
        onTap = guarded([this, index] { open(index); });
    return new ReportDetailRow(row, std::move(onTap));
}

void ReportDetails::open(int index)
{
    // The tap carries only the index, so the row is looked up again here. A view with no
    // registered page opens nothing.
    const ReportDetailStruct row = Report::arrayAll().value(index);
    if (const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(row.view.toString()))
        Common::openActivity(view(row.id));
}
