/*
 * Names the application, sets right-to-left layout and installs the fonts before the first window
 * exists, then runs the event loop until it ends.
 */
#include <QApplication>
#include <QWidget>

#include "AppFonts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fendrel"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AppFonts::install();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Fendrel"));
    window.resize(800, 600);
    window.setMinimumSize(300, 300);
    window.show();
    return app.exec();
}
