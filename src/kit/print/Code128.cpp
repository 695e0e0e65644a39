/*
 * Encodes text with zint and rescales the rectangles of its vector drawing to fractions of the
 * symbol's size.
 */
#include "kit/print/Code128.h"

#include <zint.h>

#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

QList<QRectF> Code128::bars(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return {};
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    const zint_vector* vector = symbol->vector;
    // Results below ZINT_ERROR include warnings, whose drawing is still used. The size checks
    // protect the divisions below.
    if (result >= ZINT_ERROR || vector == nullptr || vector->width <= 0 || vector->height <= 0)
        return {};
    QList<QRectF> bars;
    // The rectangles belong to the symbol, so they are copied out before it is deleted. In a
    // drawing 200 wide, x 50 becomes 0.25.
    for (const zint_vector_rect* rect = vector->rectangles; rect != nullptr; rect = rect->next)
        bars.append(QRectF(rect->x / vector->width, rect->y / vector->height, rect->width / vector->width,
                           rect->height / vector->height));
    return bars;
}
