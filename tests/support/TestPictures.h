#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// Encoded pictures for tests that pick, crop or fetch them.
class TestPictures {
public:
    // A picture of one colour in the given format ("PNG", "JPEG").
    static QByteArray encoded(const QSize& size, const char* format = "PNG", const QColor& colour = QColor(40, 120, 200));
};
