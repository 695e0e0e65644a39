#pragma once

#include <QList>

#include <functional>

#include "core/KeyValue.h"
#include "kit/MyEditText.h"

class SuggestionList;

struct PriceCellOptions {
    QString key;                    // object name
    QString label;                  // none in the table
    int width = 0;                  // 0: as its layout gives
    bool above = false;             // the list opens upwards
    int rowHeight = 42;
    // The price suggestions for the typed text (label, price); none: no list.
    std::function<QList<KeyValue>(const QString& typed)> suggestions{};
    std::function<void(const QString&)> onUpdate{};  // every change, typed or picked
    std::function<void()> onEnter{};                 // Enter, and after a pick
};

// A price field with its calculator and a list of price suggestions while it has the
// focus. The first suggestion may be hidden (no height) yet highlighted, so that Enter
// keeps the typed price. A pick puts the price, formatted, into the field.
class PriceCell : public MyEditText {
    Q_OBJECT
public:
    PriceCell(const QString& text, const PriceCellOptions& options, QWidget* parent = nullptr);

    SuggestionList* suggestionList() const { return list_; }
    // Rebuilds the list for the field's text.
    void suggest();
    void pick(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    PriceCellOptions options_;
    QList<KeyValue> prices_;
    SuggestionList* list_ = nullptr;
};
