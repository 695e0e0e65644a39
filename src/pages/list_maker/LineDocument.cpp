/*
 * Puts signals around the changes ListMakerState makes to a list of lines, so that views can
 * follow them. A change ends in a signal for one line or in replaced() for the whole list, and
 * then in totalsMoved(), which computes the sum before totalsChanged goes out. A call that changed
 * nothing, such as a refused move, emits nothing.
 */
#include "pages/list_maker/LineDocument.h"

LineDocument::LineDocument(const ListMakerOptions& options, QObject* parent)
    : QObject(parent)
    , ListMakerState(options)
{
}

void LineDocument::totalsMoved()
{
    computeSum();
    Q_EMIT totalsChanged();
}

void LineDocument::appended()
{
    // The new line is the last one: with three lines before it, size is 4 and the index sent is 3.
    Q_EMIT lineAdded(int(rows.size() - 1));
    totalsMoved();
}

void LineDocument::addLine(const std::shared_ptr<ListStruct>& row)
{
    rows << row;
    checkRowIds();
    appended();
}

void LineDocument::changeLine(const std::shared_ptr<ListStruct>& row)
{
    const qsizetype index = rows.indexOf(row);
    if (index < 0)
        return;
    Q_EMIT lineChanged(int(index));
    totalsMoved();
}

void LineDocument::removeLine(const std::shared_ptr<ListStruct>& row)
{
    // The index is taken before the base marks the line, so the signal names the place the line
    // had when the call began.
    const qsizetype index = rows.indexOf(row);
    if (index < 0)
        return;
    ListMakerState::removeLine(*row);
    checkRowIds();
    Q_EMIT lineRemoved(int(index));
    totalsMoved();
}

void LineDocument::replaced()
{
    checkRowIds();
    Q_EMIT listReplaced();
    totalsMoved();
}

void LineDocument::load(const ListRows& lines, bool tax)
{
    rows = lines;
    haveTax = tax;
    replaced();
}

void LineDocument::setTax(bool on)
{
    haveTax = on;
    replaced();
}

void LineDocument::moveLive(int from, int to)
{
    // The order before the move is kept for comparison, so a drag that ends where it began does
    // not redraw the list.
    const ListRows before = rows;
    ListMakerState::moveLive(from, to);
    if (rows != before)
        replaced();
}

bool LineDocument::moveToRowNumber(const std::shared_ptr<ListStruct>& row, qint64 n)
{
    if (!ListMakerState::moveToRowNumber(row, n))
        return false;
    replaced();
    return true;
}

void LineDocument::sortByPrice()
{
    ListMakerState::sortByPrice();
    replaced();
}

void LineDocument::sortByName()
{
    ListMakerState::sortByName();
    replaced();
}

ListTransfer LineDocument::pasteList()
{
    const ListTransfer outcome = ListMakerState::pasteList();
    if (outcome == ListTransfer::Done)
        replaced();
    return outcome;
}

void LineDocument::clearList()
{
    ListMakerState::clearList();
    replaced();
}

QString LineDocument::checkSelectedItem(const AllStruct& entry)
{
    // Looked up before the base call, while it still tells a line that was already there from one
    // the call appends.
    const std::shared_ptr<ListStruct> raised = liveLineOf(entry);
    const qsizetype before = rows.size();
    const QString told = ListMakerState::checkSelectedItem(entry);
    if (raised) {
        changeLine(raised);
    } else if (rows.size() > before) {
        appended();
    }
    return told;
}

std::shared_ptr<ListStruct> LineDocument::loadProductToListFast(const QString& key, qint64 inoutId)
{
    std::shared_ptr<ListStruct> row = ListMakerState::loadProductToListFast(key, inoutId);
    if (row) {
        appended();
    }
    return row;
}

std::shared_ptr<ListStruct> LineDocument::finalizeAddToList(double fee, double count)
{
    std::shared_ptr<ListStruct> row = ListMakerState::finalizeAddToList(fee, count);
    if (row) {
        appended();
    }
    return row;
}

void LineDocument::addQueued()
{
    // The base loader is called directly so that no lineAdded goes out per pick; the single
    // replaced() at the end covers them all.
    for (const qint64 id : std::as_const(selected_inouts))
        ListMakerState::loadProductToListFast({}, id);
    for (const QString& key : std::as_const(selected_products))
        ListMakerState::loadProductToListFast(key, 0);
    clearQueues();
    replaced();
}
