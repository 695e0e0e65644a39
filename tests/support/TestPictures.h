#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

class MyImageView;

// Encoded pictures for tests that pick, crop or fetch them.
class TestPictures {
public:
    // A picture of one colour in the given format ("PNG", "JPEG").
    static QByteArray encoded(const QSize& size, const char* format = "PNG", const QColor& colour = QColor(40, 120, 200));
    // Drops a picture file on an editing picture view and takes the crop page's result, as a
    // user does; false when the view did not end with a new picture.
    static bool dropAndCrop(MyImageView* view, const QString& file);
};
