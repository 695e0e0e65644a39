#pragma once

#include <QString>

#include <functional>

class PdfLayout;
class QIODevice;

// Paints a laid-out table as a PDF document on the device.
class PdfPainter {
public:
    // False when the document could not be written. progress hears the share of pages done.
    static bool paint(const PdfLayout& layout, QIODevice& device, const QString& title,
                      const std::function<void(int)>& progress = {});
};
