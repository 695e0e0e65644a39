#include "pages/list_maker/ItemSearchCell.h"

#include <QPointer>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/SuggestionList.h"
#include "pages/list_maker/ItemSuggestions.h"
#include "pages/list_maker/ListMaker.h"

namespace {

const QString kHint = QStringLiteral("جستجوی کالا, خدمات, بارکد …");

} // namespace

ItemSearchCell::ItemSearchCell(ListMaker& editor, QWidget* parent)
    : MyEditText(QString(),
                 {.autoFocus = false,
                  .fontSize = 13,
                  .horizontalPadding = 8,
                  .key = QStringLiteral("search"),
                  .labelText = kHint,
                  .margin = 2,
                  .onChanged = [this](const QString& text) { edited(text); },
                  .onSubmitted = [this](const QString&) { enter(); }},
                 parent)
    , editor_(editor)
    , list_(new SuggestionList(this, {.width = kListWidth, .onPick = [this](int index) {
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
    cache_.reset();
    list_->setRows({}, {});
    timer_.stop();
    if (!text.isEmpty())
        timer_.start();
}

void ItemSearchCell::search()
{
    cache_ = editor_.state().getSuggestionArray(text());
    QList<int> heights(cache_->size(), ItemSuggestions::kRowHeight);
    list_->setRows(heights, [this](int index) {
        const AllStruct entry = cache_->at(index);
        return ItemSuggestions::row(entry, [this, entry] { editor_.openNew(entry); });
    });
}

void ItemSearchCell::pickEntry(const AllStruct& entry)
{
    timer_.stop();
    const std::shared_ptr<ListStruct> line = editor_.state().lineFor(entry);
    if (!line)
        return;
    editor_.state().rows << line;
    ListMaker* editor = &editor_;
    const qint64 key = line->rowKey;
    editor->refresh();
    const QPointer<ListMaker> guard(editor);
    QTimer::singleShot(kFocusCountMs, editor, [guard, key] {
        if (guard)
            guard->focusCell(key, QStringLiteral("count"));
    });
}

// An item found by its barcode: one more of it, or a new line; the field waits for the
// next scan.
void ItemSearchCell::take(const AllStruct& entry)
{
    const QString told = editor_.state().checkSelectedItem(entry);
    if (!told.isEmpty())
        Common::showSnackBar(told, MyIcons::barcode(MyColors::text_always_white()));
    clear();
    editor_.state().focus_new_row = true;
    editor_.refresh();
}

void ItemSearchCell::openChooser(const QString& query, const QList<AllStruct>& items)
{
    QList<BottomSheetStruct> rows;
    const QPointer<ListMaker> editor(&editor_);
    for (const AllStruct& item : items) {
        rows << BottomSheetStruct{.title = item.name, .icon = MyIcons::box(MyColors::text_always_white()), .onTap = [editor, item] {
                                      if (MyNavi* navi = MyNavi::navi())
                                          navi->pop();
                                      if (editor && editor->searchCell() != nullptr)
                                          editor->searchCell()->take(item);
                                  }};
    }
    MyPopup::listAlert(rows, {.title = QStringLiteral("بارکد ") + query, .title_icon = MyIcons::barcode(Qt::black)});
}

void ItemSearchCell::enter()
{
    timer_.stop();
    const QString query = text();
    if (query.trimmed().isEmpty()) {
        setFocus();
        return;
    }
    const BarcodeMatch match = editor_.state().findBarcode(query);
    if (match.take) {
        take(*match.take);
        return;
    }
    if (!match.chooser.isEmpty()) {
        openChooser(query, match.chooser);
        return;
    }
    setFocus();
    selectAll();
    list_->pickHighlighted();
}
