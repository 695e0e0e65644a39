/*
 * Accepts a drag that carries URLs, tints itself while the drag hovers, and passes the first
 * dropped local path on. The drag events switch one flag through a common setter, which schedules
 * the repaint that shows or removes the tint.
 */
#include "kit/FileDropArea.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

#include "kit/MyColors.h"

FileDropArea::FileDropArea(std::function<void(const QString& path)> onDropped, QWidget* parent)
    : QWidget(parent)
    , onDropped_(std::move(onDropped))
{
    setAcceptDrops(true);
}

void FileDropArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDragOver(true);
}

void FileDropArea::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragOver(false);
}

void FileDropArea::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the tint must be cleared here, before the early
    // return.
    setDragOver(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    if (onDropped_)
        onDropped_(urls.first().toLocalFile());
}

void FileDropArea::paintEvent(QPaintEvent*)
{
    if (!dragOver_)
        return;
    QPainter painter(this);
    QColor tint = MyColors::color_attention();
    // 60 of 255 is about 24% opacity.
    tint.setAlpha(60);
    painter.fillRect(rect(), tint);
}

void FileDropArea::setDragOver(bool over)
{
    dragOver_ = over;
    update();
}
