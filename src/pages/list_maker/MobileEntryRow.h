#pragma once

#include <QList>
#include <QWidget>

#include "pages/list_maker/ListMakerState.h"

class LineDocument;
class LineEditorHost;
class MyBtn;
class MyEditText;
class PriceCell;
class QAbstractButton;
class SuggestionList;

// The entry row of the narrow layout: the item's search field, its count and its price
// (4 : 2 : 3), then "افزودن به لیست" and "بروزرسانی قیمت کالا". A pick fills the count with
// 1 and the price from the item; Enter in the count goes to the price, Enter in the price
// adds the line and gives the search field the focus again. The editor keeps one row for its
// whole life, so what is typed survives its redraws.
class MobileEntryRow : public QWidget {
    Q_OBJECT
public:
    MobileEntryRow(LineDocument& document, LineEditorHost& host, QWidget* parent = nullptr);

    MyEditText* searchField() const { return search_; }
    MyEditText* countField() const { return count_; }
    PriceCell* priceField() const { return fee_; }
    SuggestionList* suggestionList() const { return list_; }
    MyBtn* addButton() const { return add_; }
    MyBtn* updatePriceButton() const { return updatePrice_; }

    void pick(const AllStruct& entry);
    // Adds the picked item as a line, empties the row and gives the search the focus.
    void finalizeAddToList();
    // The buttons follow the fields and the pick.
    void refresh();

private:
    void searched(const QString& text);
    void clearPick();
    void updatePrice();
    bool mayUpdatePrice() const;

    LineDocument& document_;
    LineEditorHost& host_;
    MyEditText* search_ = nullptr;
    QAbstractButton* unpick_ = nullptr;
    SuggestionList* list_ = nullptr;
    QList<AllStruct> found_;  // the suggestions shown
    MyEditText* count_ = nullptr;
    PriceCell* fee_ = nullptr;
    MyBtn* add_ = nullptr;
    MyBtn* updatePrice_ = nullptr;
};
