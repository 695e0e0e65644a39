#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// The file to save a picture in, or "" when pictures are not asked for.
QString target(const QString& name)
{
    const QString folder = qEnvironmentVariable("FENDREL_SCREENSHOTS");
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

} // namespace

void Screenshots::save(QWidget* widget, const QString& name)
{
    const QString path = target(name);
    if (path.isEmpty() || widget == nullptr)
        return;
    // A layout whose heights follow the width takes more than one pass to settle.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (!widget->grab().save(path))
        qWarning() << "Screenshots: could not save" << name;
}

void Screenshots::save(const QImage& image, const QString& name)
{
    const QString path = target(name);
    if (!path.isEmpty() && !image.save(path))
        qWarning() << "Screenshots: could not save" << name;
}

void Screenshots::saveAtSizes(QWidget* window, const QString& name)
{
    if (qEnvironmentVariable("FENDREL_SCREENSHOTS").isEmpty() || window == nullptr)
        return;
    const QSize original = window->size();
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080), QSize(300, 300)}) {
        window->resize(size);
        save(window, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
    window->resize(original);
    QCoreApplication::processEvents();
}
