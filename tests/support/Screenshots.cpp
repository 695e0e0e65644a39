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
