#pragma once

#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>

#include "kit/list/ListRow.h"

class MyText;

struct DocumentListRowOptions {
    QString picture;                   // the document's picture file
    QIcon icon;                        // the kind's icon, shown while there is no picture
    QString title;                     // markup
    QString dateTime;
    QString settlement{};              // markup; empty: no settlement line
    QIcon settlementIcon{};
    std::optional<QColor> strip{};     // the send status along the row's right edge
    std::function<void()> onTap{};
    std::function<void()> onMenu{};    // the more button and the right button
};

// One row of a document list: the picture or kind icon, the title, the date with how long
// ago it was, an invoice's settlement line, and the more button at its end.
class DocumentListRow : public ListRow {
    Q_OBJECT
public:
    explicit DocumentListRow(const DocumentListRowOptions& options, QWidget* parent = nullptr);

    MyText* settlementText() const { return settlement_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> strip_;
    MyText* settlement_ = nullptr;
};
