#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <optional>

#include "kit/list/ListRow.h"

class MyText;
class QLabel;
class QToolButton;

struct FinanceRowViewOptions {
    QString image;                     // the record's picture file
    QIcon fallback{};                  // shown while it has none
    QStringList title;                 // one markup text a line
    QIcon stateIcon{};                 // after the first title line; none: nothing
    QString stateTip{};
    QStringList subtitle;              // one markup text a line
    std::optional<QColor> edge{};      // a bar along the row's right edge
    std::function<void()> onTap{};
    std::function<void()> onMenu{};    // the more button and the right button
};

// One row of the finance tab: the record's picture, its title and subtitle lines, the
// more button at its end, and for a cheque the coloured edge and the state icon.
class FinanceRowView : public ListRow {
    Q_OBJECT
public:
    static constexpr int kEdgeWidth = 4;

    explicit FinanceRowView(const FinanceRowViewOptions& options, QWidget* parent = nullptr);

    QStringList lines() const;
    QLabel* stateIcon() const { return state_; }
    QToolButton* moreButton() const { return more_; }
    std::optional<QColor> edge() const { return edge_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<MyText*> texts_;
    QLabel* state_ = nullptr;
    QToolButton* more_;
    std::optional<QColor> edge_;
};
