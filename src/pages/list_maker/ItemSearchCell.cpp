/*
 * Turns typed text or a scanned barcode into lines of the document. Typing restarts a timer, whose
 * end fills the suggestion cache and the list, and a pick goes through pickEntry(). Enter stops
 * the timer and tries the barcode first: one match goes to take(), several go to the chooser, and
 * no match falls back to the highlighted suggestion. Adding a line can redraw the table without
 * this cell, so delayed work is tied to the document or guarded by a QPointer.
 */
#include "pages/list_maker/ItemSearchCell.h"

#include <QPointer>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/SuggestionList.h"
#include "pages/list_maker/ItemSuggestions.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineEditorHost.h"

namespace {

const QString kHint = QStringLiteral("جستجوی کالا, خدمات, بارکد …");

} // namespace

ItemSearchCell::ItemSearchCell(LineDocument& document, LineEditorHost& host, QWidget* parent)
    : MyEditText(QString(),
                 {.autoFocus = false,
                  .fontSize = 13,
                  .horizontalPadding = 6,
                  .key = QStringLiteral("search"),
                  .labelText = kHint,
                  .margin = 2,
                  .onChanged = [this](const QString& text) { edited(text); },
                  .onSubmitted = [this](const QString&) { enter(); }},
                 parent)
    , document_(document)
    , host_(host)
    , list_(new SuggestionList(this, {.width = kListWidth, .onPick = [this](int index) {
                                          // The index refers to the cached search result, which is
                                          // absent while the text is being edited.
                                          if (cache_)
                                              pickEntry(cache_->at(index));
                                      }}))
{
    setAccessibleName(kHint);
    timer_.setSingleShot(true);
    timer_.setInterval(kPauseMs);
    connect(&timer_, &QTimer::timeout, this, &ItemSearchCell::search);
}

void ItemSearchCell::edited(const QString& text)
{
    // Cache and rows are dropped together, so a pick cannot use an index from the previous text.
    // Emptying the field also leaves the timer stopped, and no search follows.
    cache_.reset();
    list_->setRows({}, {});
    timer_.stop();
    if (!text.isEmpty())
        timer_.start();
}

void ItemSearchCell::search()
{
    cache_ = document_.getSuggestionArray(text());
    // There must be one height per cached entry, because the row builder below looks entries up by
    // the same index.
    QList<int> heights(cache_->size(), ItemSuggestions::kRowHeight);
    list_->setRows(heights, [this](int index) {
        // The entry is copied for the button's callback, which then does not depend on the cache
        // that the next keystroke clears.
        const AllStruct entry = cache_->at(index);
        return ItemSuggestions::row(entry, [this, entry] { host_.openNew(entry); });
    });
}

void ItemSearchCell::pickEntry(const AllStruct& entry)
{
    timer_.stop();
    // The document may give no line for the entry, and then nothing is added and the focus does
    // not move.
    const std::shared_ptr<ListStruct> line = document_.lineFor(entry);
    if (!line)
        return;
    // The editor draws the table anew, without this cell: the timer is the document's, which
    // lives as long as the editor.
    LineEditorHost* host = &host_;
    // The key is noted as a number because the count cell to be focused belongs to the redrawn
    // table and is looked up by it later.
    const qint64 key = line->rowKey;
    document_.addLine(line);
    QTimer::singleShot(kFocusCountMs, &document_, [host, key] { host->focusCell(key, QStringLiteral("count")); });
}

// An item found by its barcode: one more of it, or a new line; the field waits for the
// next scan.
void ItemSearchCell::take(const AllStruct& entry)
{
    // A line added draws the table anew, whose search cell takes the focus; one raised is
    // redrawn in place and this cell keeps it.
    document_.focus_new_row = true;
    const QString told = document_.checkSelectedItem(entry);
    if (!told.isEmpty())
        Common::showSnackBar(told, MyIcons::barcode(MyColors::text_always_white()));
    clear();
    // If the flag is still set, no new row has used it. It is cleared here so that it cannot
    // affect a later row, and this cell takes the focus.
    if (document_.focus_new_row) {
        document_.focus_new_row = false;
        setFocus();
    }
}

void ItemSearchCell::openChooser(const QString& query, const QList<AllStruct>& items)
{
    QList<BottomSheetStruct> rows;
    // The chooser is the window's: it may outlive this cell.
    const QPointer<ItemSearchCell> self(this);
    for (const AllStruct& item : items) {
        rows << BottomSheetStruct{.title = item.name, .icon = MyIcons::box(MyColors::text_always_white()), .onTap = [self, item] {
                                      // The chooser is closed before the item is taken, so the
                                      // focus set by take() is not given to a field beneath an
                                      // open popup.
                                      if (MyNavi* navi = MyNavi::navi())
                                          navi->pop();
                                      if (self)
                                          self->take(item);
                                  }};
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("بارکد ") + query, .title_icon = MyIcons::barcode(Qt::black)});
}

void ItemSearchCell::enter()
{
    // Enter replaces the pending search, which would otherwise still run for a barcode that has
    // been dealt with.
    timer_.stop();
    const QString query = text();
    if (query.trimmed().isEmpty()) {
        setFocus();
        return;
    }
    const BarcodeMatch match = document_.findBarcode(query);
    if (match.take) {
        take(*match.take);
        return;
    }
    if (!match.chooser.isEmpty()) {
        openChooser(query, match.chooser);
        return;
    }
    // Selecting the whole text lets the next scan or typing overwrite a query that matched no
    // barcode.
    setFocus();
    selectAll();
    // If Enter comes within 180 ms of the last key, no search has run and the list has no rows to
    // pick from.
    list_->pickHighlighted();
}
