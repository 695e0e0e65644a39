/*
 * Builds a price field that offers a list of suggested prices while the user types. Each change
 * goes first to the owner through onUpdate and then to suggest(), which asks the owner for prices
 * and lays them out as rows; gaining focus does the same. Enter takes the highlighted row if there
 * is one, otherwise it reports onEnter directly. prices_ and the rows in list_ share one index,
 * which is how pick() finds the price.
 */
#include "pages/list_maker/PriceCell.h"

#include "core/Test.h"
#include "data/Formater.h"
#include "kit/MyText.h"
#include "kit/SuggestionList.h"

namespace {

// Matched against the label of each suggestion, so an owner that wants its typed price hidden must
// use exactly this text as the key.
const QString kTypedPrice = QStringLiteral("قیمت جدید");
constexpr int kTableListWidth = 220;  // a table cell is narrower than its labels

} // namespace

// An empty label selects the compact table look and the fixed list width. The callbacks given to
// the base read options_ and list_, which are built after it, so they may run only once
// construction is done.
PriceCell::PriceCell(const QString& text, const PriceCellOptions& options, QWidget* parent)
    : MyEditText(text,
                 {.alwaysShowClearBtn = false,
                  .autoFocus = false,
                  .fontSize = options.label.isEmpty() ? 13.0 : 15.0,
                  .horizontalPadding = options.label.isEmpty() ? 6 : 16,
                  .isPrice = true,
                  .key = options.key,
                  .labelText = options.label,
                  .margin = options.label.isEmpty() ? 2 : 8,
                  .max_lenght = 30,
                  .onChanged =
                      [this](const QString& typed) {
                          if (options_.onUpdate)
                              options_.onUpdate(typed);
                          suggest();
                      },
                  .onSubmitted =
                      [this](const QString&) {
                          // A highlighted suggestion is taken first; the hidden typed price keeps the text.
                          if (list_->pickHighlighted())
                              return;
                          if (options_.onEnter)
                              options_.onEnter();
                      }},
                 parent)
    , options_(options)
    , list_(new SuggestionList(this, {.above = options.above,
                                      .width = options.label.isEmpty() ? kTableListWidth : 0,
                                      .onPick = [this](int index) { pick(index); }}))
{
    setAccessibleName(options.label);
    if (options.width > 0)
        setMinimumWidth(options.width);
    setCursorPosition(int(text.size()));
}

void PriceCell::suggest()
{
    // Replaced before the rows are rebuilt, because the row builder below reads prices_ by index.
    // Without a suggestions callback the list becomes empty.
    prices_ = options_.suggestions ? options_.suggestions(text()) : QList<KeyValue>{};
    QList<int> heights;
    // The typed price keeps its place with height 0, so indexes still match: that row plus two
    // others give 0, 42, 42 at the default row height.
    for (const KeyValue& price : prices_)
        heights << (price.key == kTypedPrice ? 0 : options_.rowHeight);
    list_->setRows(heights, [this](int index) {
        const KeyValue& price = prices_.at(index);
        auto* row = new MyText(Test::small(price.key) + u'\n' + Test::bold(Formater::formater(price.value.toDouble())),
                               {.height = 0, .size = 13});
        row->setContentsMargins(12, 0, 12, 0);
        return row;
    });
}

void PriceCell::pick(int index)
{
    // An index that no longer fits the current suggestions is ignored.
    if (index < 0 || index >= prices_.size())
        return;
    setText(Formater::formater(prices_.at(index).value.toDouble()));
    // The owner gets the formatted text as the field shows it, and gets it before onEnter, which
    // may move on from the field.
    if (options_.onUpdate)
        options_.onUpdate(text());
    if (options_.onEnter)
        options_.onEnter();
}

void PriceCell::focusInEvent(QFocusEvent* event)
{
    MyEditText::focusInEvent(event);
    suggest();
}
