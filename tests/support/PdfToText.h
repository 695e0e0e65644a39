#pragma once

#include <QString>

// The text of a written PDF as poppler's pdftotext extracts it (what a reader searches and
// copies); empty when the tool fails.
namespace PdfToText {

QString of(const QString& path);

} // namespace PdfToText
