/*
 * Creates the application before the window, as Qt widgets require, then runs events.
 */
#include "app/MainWindow.h"
#include "app/MyApp.h"

int main(int argc, char** argv)
{
    MyApp app(argc, argv);
    MainWindow window;
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus();
    return app.exec();
}
