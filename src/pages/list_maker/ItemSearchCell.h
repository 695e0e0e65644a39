#pragma once

#include <QList>
#include <QTimer>

#include <optional>

#include "kit/MyEditText.h"
#include "pages/list_maker/ListMakerState.h"

class LineDocument;
class LineEditorHost;
class SuggestionList;

// The search cell of the desktop table's entry row: typing pauses 180 ms before the
// catalogue is searched, so a scanner's barcode and Enter never wait for a search; a pick
// adds a line with count 1 and hands the focus to its count cell; Enter takes a scanned
// barcode (adding the item or one more of it), opens the chooser when several items share
// it, or else picks the highlighted suggestion.
class ItemSearchCell : public MyEditText {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 180;
    static constexpr int kFocusCountMs = 30;
    static constexpr int kListWidth = 500;

    ItemSearchCell(LineDocument& document, LineEditorHost& host, QWidget* parent = nullptr);

    QTimer& searchTimer() { return timer_; }
    SuggestionList* suggestionList() const { return list_; }
    // The suggestions of the last search, in list order; none while typing.
    const std::optional<QList<AllStruct>>& suggestions() const { return cache_; }
    void pickEntry(const AllStruct& entry);

private:
    void edited(const QString& text);
    void search();
    void enter();
    void take(const AllStruct& entry);
    void openChooser(const QString& query, const QList<AllStruct>& items);

    LineDocument& document_;
    LineEditorHost& host_;
    QTimer timer_;
    std::optional<QList<AllStruct>> cache_;
    SuggestionList* list_ = nullptr;
};
