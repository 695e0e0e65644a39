#include "kit/list/MyList.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

#include "core/Common.h"
#include "data/Formater.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/list/LazyQueryModel.h"
#include "kit/list/MemoryListModel.h"

namespace {
constexpr int kDefaultEstimate = 48;
constexpr int kGoTopSize = 40;
constexpr int kGoTopInset = 16;
constexpr int kFadeMs = 200;
constexpr int kToTopMs = 300;
// The rows read ahead of the view, in screens.
constexpr int kFetchAhead = 2;

// The standard easing curve of the toolkit the lists come from (cubic 0.4, 0, 0.2, 1).
QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}
} // namespace

MyList::MyList(QAbstractItemModel* model, ItemBuilder itemBuilder, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model)
{
    if (model_ != nullptr && model_->parent() == nullptr)
        model_->setParent(this);
    build(std::move(itemBuilder));
    connectModel();
    relayout();
}

MyList::MyList(int count, ItemBuilder itemBuilder, QWidget* parent)
    : QAbstractScrollArea(parent), fixedCount_(std::max(0, count))
{
    build(std::move(itemBuilder));
    forgetRows();
    relayout();
}

void MyList::build(ItemBuilder itemBuilder)
{
    itemBuilder_ = std::move(itemBuilder);
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Rows inherit the role: a row that fills its ground fills it with its Window colour,
    // as anywhere else, not with the white of a scroll area's Base.
    viewport()->setBackgroundRole(QPalette::Window);
    verticalScrollBar()->setSingleStep(20);

    countBox_ = new QWidget(this);
    countBox_->setObjectName(QStringLiteral("listCount"));
    countBox_->setAttribute(Qt::WA_StyledBackground);
    countBox_->setStyleSheet(QStringLiteral("#listCount { background: %1; border: 1px solid %2; border-radius: 5px; }")
                                 .arg(MyColors::bg_white().name(), MyColors::bg_gray().name()));
    countBox_->setToolTip(QStringLiteral("تعداد ردیف لیست"));
    auto* box = new QHBoxLayout(countBox_);
    box->setContentsMargins(4, 0, 4, 0);
    countText_ = new MyText({}, {.align = Qt::AlignCenter, .height = 0, .size = 11}, countBox_);
    box->addWidget(countText_);

    goTop_ = new QToolButton(this);
    goTop_->setObjectName(QStringLiteral("goTop"));
    goTop_->setFixedSize(kGoTopSize, kGoTopSize);
    goTop_->setCursor(Qt::PointingHandCursor);
    goTop_->setToolTip(QStringLiteral("برو به ابتدای لیست"));
    goTop_->setIcon(MyIcons::arrow_up(MyColors::text_white()));
    goTop_->setIconSize(QSize(24, 24));
    goTop_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(MyColors::color_primary().name())
                              .arg(kGoTopSize / 2));
    goTopOpacity_ = new QGraphicsOpacityEffect(goTop_);
    goTopOpacity_->setOpacity(0);
    goTop_->setGraphicsEffect(goTopOpacity_);
    goTop_->hide();
    goTopFade_ = new QPropertyAnimation(goTopOpacity_, "opacity", this);
    goTopFade_->setDuration(kFadeMs);
    // Hidden once faded out, so that an unseen button takes no taps.
    connect(goTopFade_, &QPropertyAnimation::finished, this, [this] { goTop_->setVisible(scrolledDown_); });

    toTop_ = new QPropertyAnimation(verticalScrollBar(), "value", this);
    toTop_->setDuration(kToTopMs);
    toTop_->setEasingCurve(standardEasing());
    connect(goTop_, &QToolButton::clicked, this, [this] {
        toTop_->stop();
        toTop_->setStartValue(offset());
        toTop_->setEndValue(0);
        toTop_->start();
    });
}

void MyList::connectModel()
{
    if (model_ == nullptr) {
        forgetRows();
        return;
    }
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid())
            return;
        if (first == rows_)
            appendRows(first, last);
        else
            forgetRows();
        relayout();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                dropRows(topLeft.row(), bottomRight.row());
                relayout();
            });
    const auto again = [this] {
        forgetRows();
        relayout();
    };
    connect(model_, &QAbstractItemModel::rowsRemoved, this, again);
    connect(model_, &QAbstractItemModel::rowsMoved, this, again);
    connect(model_, &QAbstractItemModel::modelReset, this, again);
    connect(model_, &QAbstractItemModel::layoutChanged, this, again);
    if (auto* lazy = qobject_cast<LazyQueryModel*>(model_.data()))
        connect(lazy, &LazyQueryModel::totalCountChanged, this, [this] {
            reserveRows();
            showCount();
        });
    forgetRows();
}

int MyList::rowCount() const
{
    return model_ != nullptr ? model_->rowCount() : fixedCount_;
}

qint64 MyList::count() const
{
    if (const auto* lazy = qobject_cast<const LazyQueryModel*>(model_.data()))
        return lazy->totalCount();
    if (const auto* memory = qobject_cast<const MemoryListModel*>(model_.data()))
        return memory->entries();
    return rowCount();
}

int MyList::offset() const
{
    return verticalScrollBar()->value();
}

void MyList::setOffset(int offset)
{
    verticalScrollBar()->setValue(offset);
}

void MyList::forgetRows()
{
    dropRows(0, std::numeric_limits<int>::max());
    const int n = rowCount();
    reserveRows();
    rows_ = n;
    measured_.clear();
    measured_.resize(std::size_t((n + kBlock - 1) / kBlock));
    estimate_ = -1;
    retop(0);
    showCount();
}

void MyList::reserveRows()
{
    // A lazy model's rows come page by page up to its count: room for all of them at once,
    // which the system gives only as they are written.
    const auto rows = std::size_t(std::max<qint64>(rowCount(), count()));
    measured_.reserve(rows / kBlock + 1);
    blockTops_.reserve(rows / kBlock + 2);
}

void MyList::appendRows(int first, int last)
{
    rows_ += last - first + 1;
    measured_.resize(std::size_t((rows_ + kBlock - 1) / kBlock));
    retop(first);
    showCount();
}

void MyList::dropRows(int first, int last)
{
    for (auto it = built_.begin(); it != built_.end();) {
        if (it.key() < first || it.key() > last) {
            ++it;
            continue;
        }
        // Later: the row may be the one whose tap led here.
        it.value()->hide();
        it.value()->deleteLater();
        it = built_.erase(it);
    }
}

int MyList::measuredHeight(int index) const
{
    const BlockHeights* block = measured_[std::size_t(index / kBlock)].get();
    return block != nullptr ? (*block)[index % kBlock] : -1;
}

void MyList::setMeasured(int index, int height)
{
    std::unique_ptr<BlockHeights>& block = measured_[std::size_t(index / kBlock)];
    if (block == nullptr) {
        block = std::make_unique<BlockHeights>();
        block->fill(-1);
    }
    (*block)[index % kBlock] = height;
}

qint64 MyList::rowHeight(int index) const
{
    const int height = measuredHeight(index);
    return height >= 0 ? height : (estimate_ >= 0 ? estimate_ : kDefaultEstimate);
}

void MyList::retop(int from)
{
    const int n = rows_;
    const int blocks = (n + kBlock - 1) / kBlock;
    blockTops_.resize(std::size_t(blocks) + 1);
    blockTops_[0] = 0;
    for (int block = std::max(0, from) / kBlock; block < blocks; ++block) {
        const int end = std::min(n, (block + 1) * kBlock);
        qint64 bottom = blockTops_[block];
        if (measured_[std::size_t(block)] == nullptr)
            bottom += qint64(end - block * kBlock) * rowHeight(block * kBlock);
        else
            for (int i = block * kBlock; i < end; ++i)
                bottom += rowHeight(i);
        blockTops_[block + 1] = bottom;
    }
}

qint64 MyList::topOf(int index) const
{
    const int block = index / kBlock;
    if (block + 1 >= int(blockTops_.size()))
        return blockTops_.back();
    qint64 top = blockTops_[block];
    for (int i = block * kBlock; i < index; ++i)
        top += rowHeight(i);
    return top;
}

int MyList::rowAt(qint64 y) const
{
    // The first row whose bottom is below y: its block by the blocks' bottoms, then the row.
    const auto after = std::upper_bound(blockTops_.begin() + 1, blockTops_.end(), y);
    const int block = int(after - (blockTops_.begin() + 1));
    const int n = rows_;
    qint64 bottom = blockTops_[block];
    for (int i = block * kBlock; i < std::min(n, (block + 1) * kBlock); ++i) {
        bottom += rowHeight(i);
        if (bottom > y)
            return i;
    }
    return n;
}

int MyList::measure(QWidget* row, int width)
{
    row->ensurePolished();
    int height = row->hasHeightForWidth() ? row->heightForWidth(width) : -1;
    if (height < 0)
        height = row->sizeHint().height();
    return std::clamp(height, row->minimumHeight(), std::max(row->minimumHeight(), row->maximumHeight()));
}

void MyList::relayout()
{
    // Moving the scroll bar from inside a pass asks for another pass, not a nested one.
    if (laying_) {
        layoutAgain_ = true;
        return;
    }
    laying_ = true;
    // A row that asked for another size before this pass is measured in it.
    QCoreApplication::sendPostedEvents(viewport(), QEvent::LayoutRequest);
    for (int pass = 0; pass < 4; ++pass) {
        layoutAgain_ = false;
        layoutPass();
        if (!layoutAgain_)
            break;
    }
    laying_ = false;
    fetchWhenNearEnd();
}

void MyList::layoutPass()
{
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int n = rows_;
    const qint64 top = offset();
    if (width != measuredWidth_)
        measureAll_ = true;
    // A list scrolled to its end stays there when the rows come out taller than counted:
    // the last row keeps its room clear of the go-to-top button. Rows appended are counted
    // before the pass, so an end reached before they came is not followed.
    const bool atEnd = top > 0 && top >= blockTops_.back() + trailingSpace - height;

    // Build and measure the rows in view, from the first one down; rows above keep their place.
    const int first = rowAt(top);
    int last = first - 1;
    int changed = n;
    for (qint64 y = first < n ? topOf(first) : 0; last + 1 < n && y < top + height;) {
        const int index = ++last;
        QWidget* row = built_.value(index);
        const bool fresh = row == nullptr;
        if (fresh) {
            row = itemBuilder_ ? itemBuilder_(this, index) : nullptr;
            if (row == nullptr)
                row = new QWidget;
            row->setParent(viewport());
            built_.insert(index, row);
        }
        if (!fresh && !measureAll_) {
            y += measuredHeight(index);
            continue;
        }
        const int measured = measure(row, width);
        if (estimate_ < 0) {
            estimate_ = measured;
            changed = 0;
        }
        if (measuredHeight(index) != measured) {
            setMeasured(index, measured);
            changed = std::min(changed, index);
        }
        y += measured;
    }
    measureAll_ = false;
    measuredWidth_ = width;
    if (changed < n)
        retop(changed);
    dropRows(0, first - 1);
    dropRows(last + 1, n);

    for (auto it = built_.cbegin(); it != built_.cend(); ++it) {
        it.value()->setGeometry(0, int(topOf(it.key()) - top), width, measuredHeight(it.key()));
        it.value()->show();
    }
    // Each row shown asks for a layout of the view, which this pass has just made.
    QCoreApplication::removePostedEvents(viewport(), QEvent::LayoutRequest);
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(height);
    bar->setRange(0, int(std::max<qint64>(0, blockTops_.back() + trailingSpace - height)));
    if (atEnd)
        bar->setValue(bar->maximum());
}

void MyList::fetchWhenNearEnd()
{
    if (model_ == nullptr || fetchQueued_ || !model_->canFetchMore({}))
        return;
    const qint64 bottom = blockTops_.back();
    if (bottom > offset() + qint64(kFetchAhead) * viewport()->height())
        return;
    // After the events at hand: the page that asked is drawn first.
    fetchQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fetchQueued_ = false;
        if (model_ != nullptr && model_->canFetchMore({}))
            model_->fetchMore({});
    });
}

void MyList::showCount()
{
    // A long list shows its count once it is known.
    const qint64 total = count();
    countBox_->setVisible(total >= 0);
    if (total < 0)
        return;
    countText_->setText(Common::enToFa(Formater::formater_int(total)));
    countBox_->adjustSize();
    placeOverlays();
}

void MyList::showGoTop(bool shown)
{
    if (shown)
        goTop_->show();
    goTopFade_->stop();
    goTopFade_->setStartValue(goTopOpacity_->opacity());
    goTopFade_->setEndValue(shown ? 1.0 : 0.0);
    goTopFade_->start();
}

void MyList::placeOverlays()
{
    const QRect view = viewport()->geometry();
    countBox_->move(view.left() + 2, view.top() + 2);
    goTop_->move(view.right() + 1 - kGoTopInset - kGoTopSize, view.bottom() + 1 - kGoTopInset - kGoTopSize);
    countBox_->raise();
    goTop_->raise();
}

void MyList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeOverlays();
    relayout();
}

void MyList::scrollContentsBy(int, int)
{
    relayout();
    // Redrawn only when the side of the threshold changes.
    const bool down = offset() > goTopAfter;
    if (down != scrolledDown_) {
        scrolledDown_ = down;
        showGoTop(down);
    }
}

bool MyList::viewportEvent(QEvent* event)
{
    // A row asked for another size.
    if (event->type() == QEvent::LayoutRequest) {
        measureAll_ = true;
        relayout();
    }
    return QAbstractScrollArea::viewportEvent(event);
}
