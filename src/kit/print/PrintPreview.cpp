/*
 * Shows the pages of a PDF as a scrolled column of widgets. Both setters go through showPages(),
 * which deletes the old widgets, loads the bytes into a raster shared with the new ones, sizes
 * them and emits shown(). A page renders its image when it is painted, and a resize of the view
 * sizes the pages again. The layout holds the pages at their own index with a stretch after them,
 * and both placePages() and drawnPages() depend on that order.
 */
#include "kit/print/PrintPreview.h"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "kit/MyColors.h"
#include "kit/print/PrintRaster.h"

namespace {

constexpr int kGap = 16;

// One page of the preview; it renders when it is first painted at its size.
class PreviewPage : public QWidget {
public:
    PreviewPage(std::shared_ptr<const PrintRaster> raster, int page)
        : raster_(std::move(raster))
        , page_(page)
    {
        // paintEvent() covers the whole widget, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    bool drawn() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Counted in device pixels to stay sharp: 600 by 800 at a ratio of 2 renders 1200 by 1600,
        // and the ratio set on the image brings it back to 600 by 800 when drawn.
        const QSize pixels = size() * devicePixelRatioF();
        if (image_.size() != pixels) {
            image_ = raster_->image(page_, pixels);
            image_.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QPointF(0, 0), image_);
    }

private:
    std::shared_ptr<const PrintRaster> raster_;
    int page_;
    QImage image_;
};

} // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QScrollArea(parent)
    , sheet_(new QWidget)
    , column_(new QVBoxLayout(sheet_))
{
    setObjectName(QStringLiteral("printPreview"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_->setContentsMargins(kGap, kGap, kGap, kGap);
    column_->setSpacing(kGap);
    sheet_->setAutoFillBackground(true);
    QPalette palette = sheet_->palette();
    palette.setColor(QPalette::Window, MyColors::bg_gray());
    sheet_->setPalette(palette);
    setWidget(sheet_);
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::setPdf(const QByteArray& pdf)
{
    showPages(pdf, true);
}

void PrintPreview::setFirstPage(const QByteArray& pdf)
{
    showPages(pdf, false);
}

void PrintPreview::showPages(const QByteArray& pdf, bool whole)
{
    // takeAt() hands over the layout item but leaves its widget alive, so both are deleted. The
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    raster_ = std::make_shared<const PrintRaster>(pdf);
    for (int p = 0; p < raster_->pageCount(); ++p)
        column_->addWidget(new PreviewPage(raster_, p), 0, Qt::AlignHCenter);
    column_->addStretch(1);
    whole_ = whole;
    placePages();
    Q_EMIT shown();
}

int PrintPreview::pageCount() const
{
    return raster_ != nullptr && whole_ ? raster_->pageCount() : 0;
}

int PrintPreview::drawnPages() const
{
    int drawn = 0;
    for (int p = 0; raster_ != nullptr && p < raster_->pageCount(); ++p)
        drawn += static_cast<PreviewPage*>(column_->itemAt(p)->widget())->drawn() ? 1 : 0;
    return drawn;
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placePages();
}

void PrintPreview::placePages()
{
    // A resize can come before the first document is set.
    if (raster_ == nullptr)
        return;
    // Points at the screen's size, narrowed to the view.
    const qreal room = std::max(1, viewport()->width() - 2 * kGap);
    for (int p = 0; p < raster_->pageCount(); ++p) {
        const QSizeF points = raster_->pageSize(p);
        // At 96 dpi a page 595 points wide would take 793 pixels. A view 632 wide leaves 600
        // between the gaps, so the scale drops from 1.333 to 1.008.
        const qreal scale = std::min(logicalDpiX() / 72.0, room / points.width());
        column_->itemAt(p)->widget()->setFixedSize((points * scale).toSize());
    }
}
