#pragma once

#include <QObject>

#include <memory>

#include "pages/list_maker/ListMakerState.h"

// The line-item document of a trade document: its lines, totals, catalogue and queues
// (ListMakerState), with signals that say what changed. The editor's views (the tables, the
// entry row, the popups) receive it and change the lines only through its methods, which
// emit once per change: the line's own signal (its index in `rows`, removed lines included),
// then totalsChanged with `sum` computed, which the owning page's totals follow. A page opens
// its lines with load() and switches the tax with setTax().
class LineDocument : public QObject, public ListMakerState {
    Q_OBJECT
public:
    explicit LineDocument(const ListMakerOptions& options = {}, QObject* parent = nullptr);

    // Appends a line and renumbers.
    void addLine(const std::shared_ptr<ListStruct>& row);
    // A line of the list whose fields were written.
    void changeLine(const std::shared_ptr<ListStruct>& row);
    // Marks a line of the list removed and renumbers; the entry row keeps no pending focus.
    void removeLine(const std::shared_ptr<ListStruct>& row);
    // The list as a whole changed (reordered, cleared, pasted): renumbers.
    void replaced();
    // The lines a page opens with (a stored or converted document's) in place of any others,
    // and whether the document charges tax.
    void load(const ListRows& lines, bool tax);
    void setTax(bool on);

    // The state's changes of the list, each telling what it changed.
    void moveLive(int from, int to);
    bool moveToRowNumber(const std::shared_ptr<ListStruct>& row, qint64 n);
    void sortByPrice();
    void sortByName();
    ListTransfer pasteList();
    void clearList();
    QString checkSelectedItem(const AllStruct& entry);
    std::shared_ptr<ListStruct> loadProductToListFast(const QString& key, qint64 inoutId);
    std::shared_ptr<ListStruct> finalizeAddToList(double fee, double count);
    // Adds every waiting pick as a count-1 line (movements first) and empties the queues.
    void addQueued();

Q_SIGNALS:
    void lineAdded(int index);
    void lineChanged(int index);
    void lineRemoved(int index);
    void listReplaced();
    void totalsChanged();

private:
    void totalsMoved();
    void appended();  // the last line of `rows` is new
};
