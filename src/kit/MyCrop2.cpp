/*
 * Decodes picture bytes on a worker thread, hands the image to an embedded editor, and stores what
 * the editor gives back. The first showing of the page leads to openEditor(). The editor's done
 * callback leads to _finishCrop(), which runs store() on a worker and passes its outcome to
 * finished() on the page. The storing functions are static and work on copies, so they touch no
 * member of the page. Failures of either decoding or storing end in fail(), which closes the page
 * and shows the reason.
 */
#include "kit/MyCrop2.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/S.h"
#include "data/utils/Img.h"
#include "data/utils/LogoUtils.h"
#include "kit/BareColumn.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/PictureDecoder.h"
#include "kit/image_editor/ImageEditor.h"

namespace {
const QString notStored = QStringLiteral("ذخیره تصویر ممکن نشد.");
}

// A null bytes_ means that the bytes were already handed over. Null input is therefore replaced by
// an empty array that is not null, so openEditor() still runs the decoder on it instead of leaving
// an idle page.
MyCrop2::MyCrop2(const QString& name, const QByteArray& bytes, std::function<void(const Result&)> onResult,
                 double maxSide, QWidget* parent)
    : Activity(parent)
    , name_(name)
    , onResult_(std::move(onResult))
    , maxSide_(maxSide)
    , bytes_(bytes.isNull() ? QByteArray("") : bytes)
    , editor_(keep(new ImageEditor({.onDone = [this](const QByteArray& png) { _finishCrop(png); },
                                    .onLeave = [this] { close(); }})))
{
    // A picture left by an earlier crop goes before editing starts, so leaving the editor does not
    // leave an old one waiting.
    clearCropFile();
    refresh();
}

QWidget* MyCrop2::frame()
{
    auto* drawing = new QWidget;
    BareColumn::fill(drawing)->addWidget(editor_);
    return drawing;
}

void MyCrop2::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    // Started once the page stands on the stack (its push has returned), so that a
    // failure can close it.
    if (!bytes_.isNull())
        QTimer::singleShot(0, this, &MyCrop2::openEditor);
}

void MyCrop2::openEditor()
{
    // The page can be shown again before the timer fires, which queues a second call. That call
    // finds the bytes gone and stops here.
    if (bytes_.isNull())
        return;
    startWait(QStringLiteral("در حال آمادهسازی ویرایشگر"), {.canselable = false});
    // The exchange happens on the calling thread while the capture is built and leaves bytes_
    // null.
    Continuation::whileAlive(QtConcurrent::run([bytes = std::exchange(bytes_, {})] { return PictureDecoder::decode(bytes); }), this, [this](const PictureDecoder::Result& decoded) {
            endWait();
            if (decoded.image.isNull()) {
                fail(decoded.problem);
                return;
            }
            editor_->load(decoded.image);
        });
}

bool MyCrop2::isLogoStamp(const QString& name)
{
    return name == LogoUtils::LOGO || name == LogoUtils::STAMP || name == LogoUtils::SIGN;
}

void MyCrop2::clearCropFile()
{
    const QString path = Img::cropPath();
    if (path.isEmpty())
        return;
    QPixmapCache::remove(path);
    if (QFile::exists(path) && !QFile::remove(path))
        qWarning() << "cannot delete the waiting cropped picture" << path;
}

QImage MyCrop2::_resizeIfNeeded(const QImage& image, double maxSide)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= maxSide && h <= maxSide)
        return image;
    // One factor for both sides keeps the proportions: 3000 x 2000 with a largest side of 1000
    // gives a factor of 1/3 and a result of 1000 x 667.
    const double s = maxSide / std::max(w, h);
    const QSize size(int(std::lround(w * s)), int(std::lround(h * s)));
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Source mode writes the picture's pixels, alpha included, instead of blending them with the
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size), image);
    return out;
}

void MyCrop2::_finishCrop(const QByteArray& png)
{
    clearCropFile();
    startWait(QStringLiteral("در حال ذخیره تصویر..."), {.canselable = false});
    Continuation::whileAlive(QtConcurrent::run(&MyCrop2::store, png, name_, maxSide_, Img::cropPath()), this, [this](const Stored& stored) { finished(stored); });
}

MyCrop2::Stored MyCrop2::store(const QByteArray& png, const QString& name, double maxSide, const QString& cropPath)
{
    const PictureDecoder::Result decoded = PictureDecoder::decode(png);
    if (decoded.image.isNull())
        return {.problem = decoded.problem};
    const bool logo = isLogoStamp(name);
    // A logo, stamp or signature is held to logoSide (350) whatever largest side the page was
    // given.
    const QImage image = _resizeIfNeeded(decoded.image, logo ? logoSide : maxSide);
    return logo ? _handleLogoStamp(image) : _handleRegularImage(image, cropPath);
}

// PNG is lossless and keeps transparency, which the JPEG of a regular picture cannot.
MyCrop2::Stored MyCrop2::_handleLogoStamp(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {.problem = notStored};
    return {.png = png};
}

MyCrop2::Stored MyCrop2::_handleRegularImage(const QImage& image, const QString& cropPath)
{
    if (cropPath.isEmpty())
        return {.problem = notStored};
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves no half-written picture at cropPath.
    QSaveFile file(cropPath);
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (!file.open(QIODevice::WriteOnly) || !rgba.save(&file, "JPEG", 60) || !file.commit()) {
        qWarning() << "❌ Crop error: " << file.errorString();
        return {.problem = notStored};
    }
    QPixmapCache::remove(cropPath);
    return {.path = cropPath};
}

void MyCrop2::finished(const Stored& stored)
{
    endWait();
    if (!stored.problem.isEmpty()) {
        fail(stored.problem);
        return;
    }
    if (!stored.png.isEmpty()) {
        // The settings take the picture as base64 text, while the callback below gets the raw PNG
        // bytes.
        const QString base64 = QString::fromLatin1(stored.png.toBase64());
        if (name_ == LogoUtils::LOGO)
            LogoUtils::setLogo(base64);
        else if (name_ == LogoUtils::STAMP)
            LogoUtils::setStamp(base64);
        else
            LogoUtils::setSign(base64);
        if (onResult_)
            onResult_(stored.png);
    } else if (onResult_) {
        onResult_(stored.path);
    }
    // The page closes after the callback has run, so the callback still finds it on the stack.
    close();
}

void MyCrop2::fail(const QString& problem)
{
    qWarning() << "❌ Crop error: " << problem;
    close();
    MyPopup::message(S::error(), {.desc = problem});
}

void MyCrop2::close()
{
    // Looking for the page on the stack first makes a repeated close do nothing.
    if (MyNavi::navi() != nullptr && MyNavi::navi()->pages().contains(this))
        MyNavi::navi()->closePage(this);
}
