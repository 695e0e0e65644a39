#pragma once

#include <QString>

class QImage;
class QWidget;

// Saves a PNG of a widget as <name>.png in $FENDREL_SCREENSHOTS, for people to look at;
// does nothing when the variable is not set.
class Screenshots {
public:
    static void save(QWidget* widget, const QString& name);
    // The window at the sizes the program must look right at, 800 x 600 (its start),
    // 1920 x 1080 (a full wide screen) and 300 x 300 (its least), as <name>_800x600.png and
    // so on; the window gets its size back after. At the first two a text cut by its box
    // (TextFit) fails the test. Only when pictures are asked for: the sizes draw some pages
    // again, which a test holding their parts across the call does not expect.
    static void saveAtSizes(QWidget* window, const QString& name);
    // A picture made otherwise, such as a rendered page of a written PDF.
    static void save(const QImage& image, const QString& name);
};
