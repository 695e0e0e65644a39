#pragma once

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QMap>
#include <QPointer>
#include <QPropertyAnimation>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class MyText;
class QGraphicsOpacityEffect;
class QToolButton;

// The long scrolling list of the pickers, document lists and reports, with its row count
// and go-to-top button. Contract:
// - The rows are those of a model (any QAbstractItemModel: a LazyQueryModel over the
//   database, or a page's own), or a plain count of entries the page holds itself.
// - Only rows in view are built, by `itemBuilder(context, index)`; a row that leaves the
//   view is deleted, so a row keeps nothing that must outlive it (keep state in the page).
//   100 000 rows cost their heights, never their controls.
// - A row is as high as its control asks (heightForWidth when it has one, else sizeHint);
//   rows not yet built count as high as the first row built. A row that changes its size
//   moves the rows under it; a list scrolled to its end stays at its end.
// - When the view nears the end of the rows, the model is asked for more (fetchMore).
// - 120 of empty space follow the last row. The count box shows the number of entries
//   (a LazyQueryModel's totalCount, shown once known) grouped in threes, always in Persian digits. The
//   go-to-top button shows while the list is scrolled more than 100 down.
// - A model reset or a change of rows other than an append builds the rows in view again
//   and keeps the scroll position.
class MyList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget*(QWidget* context, int index)>;

    static constexpr int trailingSpace = 120;
    static constexpr int goTopAfter = 100;

    // A model without a parent becomes the list's.
    MyList(QAbstractItemModel* model, ItemBuilder itemBuilder, QWidget* parent = nullptr);
    MyList(int count, ItemBuilder itemBuilder, QWidget* parent = nullptr);

    QAbstractItemModel* model() const { return model_; }
    int rowCount() const;
    // The number in the count box; -1 while a long lazy list is being counted.
    qint64 count() const;
    MyText* countText() const { return countText_; }
    QToolButton* goTopButton() const { return goTop_; }
    // Scrolled more than 100 down: the go-to-top button is shown.
    bool scrolledDown() const { return scrolledDown_; }

    int offset() const;
    void setOffset(int offset);
    // The control of a row in view; nullptr for a row that is not built.
    QWidget* rowWidget(int index) const { return built_.value(index); }
    QList<int> builtRows() const { return built_.keys(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void build(ItemBuilder itemBuilder);
    void connectModel();
    void forgetRows();
    void reserveRows();
    void appendRows(int first, int last);
    void dropRows(int first, int last);
    void relayout();
    void layoutPass();
    int measure(QWidget* row, int width);
    void retop(int from);
    qint64 topOf(int index) const;
    int rowAt(qint64 y) const;
    qint64 rowHeight(int index) const;
    void fetchWhenNearEnd();
    void showCount();
    void showGoTop(bool shown);
    void placeOverlays();

    QPointer<QAbstractItemModel> model_;
    int fixedCount_ = 0;
    ItemBuilder itemBuilder_;
    // Rows' tops are kept per block of rows, not per row, and measured heights only for the
    // blocks that had a row built: a list of a million rows keeps a top and a pointer per 64
    // rows, as memory first written costs more than the sums within a block.
    static constexpr int kBlock = 64;
    using BlockHeights = std::array<int, kBlock>;
    int measuredHeight(int index) const;   // -1 while the row was never built
    void setMeasured(int index, int height);
    int rows_ = 0;
    std::vector<std::unique_ptr<BlockHeights>> measured_;   // per block; none while no row of it was built
    std::vector<qint64> blockTops_{0};   // top of each block's first row, and the bottom of the last row
    int estimate_ = -1;           // the height of rows never built: the first row built
    QMap<int, QWidget*> built_;
    // A row may have changed since the last pass, or the width differs from the last
    // measures: every row in view is measured again, not only the ones just built.
    bool measureAll_ = true;
    int measuredWidth_ = -1;
    bool laying_ = false;
    bool layoutAgain_ = false;
    bool fetchQueued_ = false;
    bool scrolledDown_ = false;

    QWidget* countBox_ = nullptr;
    MyText* countText_ = nullptr;
    QToolButton* goTop_ = nullptr;
    QGraphicsOpacityEffect* goTopOpacity_ = nullptr;
    QPropertyAnimation* goTopFade_ = nullptr;
    QPropertyAnimation* toTop_ = nullptr;
};
