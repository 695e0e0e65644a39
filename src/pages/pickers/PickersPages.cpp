/*
 * Connects the navigation roles to the picker pages by storing factories, each building a new page
 * per call. Every role is tested on its own, so one that is already filled stays while the others
 * are set.
 */
#include "pages/pickers/PickersPages.h"

#include "kit/NaviPages.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/ActivitySelectProduct.h"

void PickersPages::install(NaviPages& pages)
{
    if (!pages.select)
        pages.select = [](const SelectPageArgs& args) {
            // A selection from the opener is passed on as the same shared list; otherwise the page
            // gets a new list copied from selected_ids.
            return new ActivitySelect(args.onPicked, args.kind,
                                      {.hide_ids = args.hide_ids,
                                       .is_multi_select = args.is_multi_select,
                                       .product_id = args.product_id,
                                       .selected_ids = args.selection ? args.selection
                                                                      : std::make_shared<QList<qint64>>(args.selected_ids)});
        };
    if (!pages.selectRecord)
        pages.selectRecord = [](std::function<void(qint64 id)> onChosen, const QString& kind) {
            return new ActivitySelect(
                [onChosen = std::move(onChosen)](const QList<qint64>& choice) {
                    // Turns the list answer into one id: [7] calls onChosen(7), while an empty
                    // list, which has no first element, calls nothing.
                    if (!choice.isEmpty())
                        onChosen(choice.first());
                },
                kind);
        };
    if (!pages.selectProduct)
        pages.selectProduct = [](const SelectProductArgs& args) {
            // Sharing the opener's list lets it see the page's changes.
            return new ActivitySelectProduct({args.onChosen, args.onLeft},
                                             args.selection ? args.selection
                                                            : std::make_shared<QStringList>(args.selected_ids),
                                             args.multi, args.tableName);
        };
}
