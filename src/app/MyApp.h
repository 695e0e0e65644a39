#pragma once

#include <QApplication>

// The application: its root look (font, colours) and the catcher of the errors that
// escape an event handler, so that a fault in one page never ends the program.
class MyApp : public QApplication {
    Q_OBJECT
public:
    MyApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Applies the font of the display preferences and the colours to the whole
    // application and redraws every window.
    static void build();
    // The rebuild signal: the settings page sends it after another font is chosen.
    // The value is not read; every call rebuilds the root.
    static void isLightTheme(bool value);
};
