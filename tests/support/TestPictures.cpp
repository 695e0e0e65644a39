/*
 * Makes one-colour pictures in memory and plays a user's drop on a picture view by sending the
 * drag events directly. The drop leads to a crop page, whose done button hands the result back to
 * the view.
 */
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "kit/MyCrop2.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/image_editor/ImageEditor.h"

QByteArray TestPictures::encoded(const QSize& size, const char* format, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool TestPictures::dropAndCrop(MyImageView* view, const QString& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint middle = view->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view, &enter);
    QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view, &dropped);
    // Read straight after the drop, with no wait for the page: if another page is on top, the cast
    // gives nullptr and the result is false.
    auto* crop = qobject_cast<MyCrop2*>(MyNavi::navi()->currentPage());
    // The done button is pressed only once the editor holds a picture, which may take up to 10
    // seconds to load.
    if (crop == nullptr || !QTest::qWaitFor([&] { return !crop->editor()->picture().isNull(); }, 10000))
        return false;
    QTest::mouseClick(crop->findChild<QAbstractButton*>(QStringLiteral("editorDone")), Qt::LeftButton);
    return QTest::qWaitFor([&] { return view->pick().changed; }, 20000);
}
