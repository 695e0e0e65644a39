#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

void Screenshots::save(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("FENDREL_SCREENSHOTS");
    if (folder.isEmpty() || widget == nullptr)
        return;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    if (!widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))))
        qWarning() << "Screenshots: could not save" << name;
}

void Screenshots::saveAtSizes(QWidget* window, const QString& name)
{
    if (qEnvironmentVariable("FENDREL_SCREENSHOTS").isEmpty() || window == nullptr)
        return;
    const QSize original = window->size();
    for (const QSize size : {QSize(800, 600), QSize(300, 300)}) {
        window->resize(size);
        save(window, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
    window->resize(original);
    QCoreApplication::processEvents();
}
