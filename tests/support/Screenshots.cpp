/*
 * Saves widgets and ready images as PNG files, but only when the environment names a folder. Both
 * save overloads get their path from target(), where an empty answer means there is nothing to do.
 * saveAtSizes resizes the window, lets it settle and checks its texts before handing each shot to
 * save().
 */
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/TextFit.h"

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

// A layout whose heights follow the width takes more than one pass to settle.
void settle()
{
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletes pending, so without this a widget given to
        // deleteLater() could still be in the picture. The call after it handles whatever the
        // deletions posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

void Screenshots::save(QWidget* widget, const QString& name)
{
    const QString path = target(name);
    if (path.isEmpty() || widget == nullptr)
        return;
    settle();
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
        // 800 and 1920 are checked for cut texts; 300 x 300 is only pictured.
        const bool checked = size.width() >= 800;
        window->resize(size);
        const QString shot = QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height());
        settle();
        const QStringList cuts = checked ? TextFit::cut(window) : QStringList();
        if (!cuts.isEmpty())
            ADD_FAILURE() << "texts cut on " << shot.toStdString() << ":\n  " << cuts.join("\n  ").toStdString();
        // The picture is saved even after a failed text check, so the cut can be seen.
        save(window, shot);
    }
    window->resize(original);
    QCoreApplication::processEvents();
}
