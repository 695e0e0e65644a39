#include "pages/pickers/PickersPages.h"

#include "kit/NaviPages.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/ActivitySelectProduct.h"

void PickersPages::install(NaviPages& pages)
{
    if (!pages.select)
        pages.select = [](const SelectPageArgs& args) {
            return new ActivitySelect(args.onPicked, args.kind,
                                      {.is_multi_select = args.is_multi_select,
                                       .product_id = args.product_id,
                                       .selected_ids = std::make_shared<QList<qint64>>(args.selected_ids)});
        };
    if (!pages.selectRecord)
        pages.selectRecord = [](std::function<void(qint64 id)> onChosen, const QString& kind) {
            return new ActivitySelect(
                [onChosen = std::move(onChosen)](const QList<qint64>& choice) {
                    if (!choice.isEmpty())
                        onChosen(choice.first());
                },
                kind);
        };
    if (!pages.selectProduct)
        pages.selectProduct = [](bool multi, std::function<void(const QStringList& keys)> onChosen,
                                 const QStringList& selectedIds, const QString& tableName) {
            return new ActivitySelectProduct(std::move(onChosen), std::make_shared<QStringList>(selectedIds), multi,
                                             tableName);
        };
}
