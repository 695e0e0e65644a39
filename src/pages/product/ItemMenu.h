#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "data/SaveResult.h"
#include "kit/BottomSheetStruct.h"

// The rows the row menus of products and SKUs share. Each row closes the menu first,
// then does its work; a page it opens runs onChange when it closes.
class ItemMenu {
public:
    // Which item the stock rows act on: the product handed to a new input or output
    // document (0 for a SKU), the product of its transfers, the SKU (0: none), and the
    // table and identifier of its statement.
    struct StockItem {
        qint64 documentProduct{};
        qint64 product{};
        qint64 sku{};
        QString statementTable;
        qint64 statementId{};
    };

    static void entry(QList<BottomSheetStruct>& rows, const QString& title, const QIcon& icon, std::function<void()> action,
                      std::optional<QColor> edge = std::nullopt);
    // New input and output documents, the transfers sheet and the statement: each only
    // once its page is built.
    static void stockEntries(QList<BottomSheetStruct>& rows, const std::function<void()>& onChange, const StockItem& item);
    struct Removal {
        QString caption;
        qint64 product{};                 // whose `edit_product` right is judged
        QString title;                    // of the question
        std::function<SaveResult()> remove;
        std::function<void()> onRemoved;  // once the removal landed
        bool productMenu{};  // a product's menu: stays open when refused, asks yes or no
    };
    // Removal: refused with the no-permission message, else the question; "بله" removes.
    static void removeEntry(QList<BottomSheetStruct>& rows, const Removal& removal);
    // The stock rows of a product's menu, and its removal ("حذف کالا", SKUs included).
    static void productStockEntries(QList<BottomSheetStruct>& rows, const std::function<void()>& onChange, qint64 product);
    static void productRemoveEntry(QList<BottomSheetStruct>& rows, qint64 product, const QString& name,
                                   std::function<void()> onRemoved);
    // Opens a page made by a role with `onChange` for its closing; nothing while the role is empty.
    template <typename Role, typename... Args>
    static void openWith(const Role& role, const std::function<void()>& onChange, Args... args)
    {
        if (role)
            open(role(args...), onChange);
    }

private:
    static void open(QWidget* page, const std::function<void()>& onChange);
};
