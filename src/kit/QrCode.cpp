/*
 * Has zint draw the text as a small bitmap, copies it into a QImage and enlarges that by a whole
 * factor. The symbol owns the bitmap and is freed on every return, so the pixels are copied first.
 */
#include "kit/QrCode.h"

#include <zint.h>

#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

QImage QrCode::image(const QString& text, int side)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->scale = 1;
    const QByteArray bytes = text.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                  int(bytes.size()), 0);
    // Results below ZINT_ERROR are warnings; the bitmap is still used.
    if (result >= ZINT_ERROR || symbol->bitmap == nullptr)
        return {};
    const int width = symbol->bitmap_width;
    const int height = symbol->bitmap_height;
    QImage modules(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Three bytes a pixel, row after row without padding.
            const unsigned char* pixel = symbol->bitmap + 3 * (y * width + x);
            modules.setPixel(x, y, qRgb(pixel[0], pixel[1], pixel[2]));
        }
    }
    // Whole pixels per module keep the code sharp.
    const int scale = std::max(1, side / std::max(width, height));
    // For side 200 a bitmap 58 wide is scaled by 3 to 174. One wider than side keeps its own size.
    return modules.scaled(width * scale, height * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
