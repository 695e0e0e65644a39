/*
 * Stops a save at the first warning that applies and, once the user accepts it, runs the whole
 * save again, so several warnings are asked one after another.
 */
#include "pages/product/SaveWarnings.h"

#include <QPointer>

#include "core/S.h"
#include "pages/product/ProductUi.h"

SaveWarnings::SaveWarnings(QObject* parent)
    : QObject(parent)
{
}

bool SaveWarnings::passed(const Tests& tests, std::function<void()> again)
{
    const QPointer<SaveWarnings> self(this);
    const auto stop = [self, again](bool SaveWarnings::*warning, const QString& text, bool red) {
        ProductUi::warning(text, [self, again, warning] {
            if (self == nullptr)
                return;
            // The flag must go off before the save is repeated: `again` comes back through
            // passed(), which would otherwise ask the same question each time.
            self->*warning = false;
            again();
        }, red);
        return false;
    };
    if (name_ && tests.nameTaken())
        return stop(&SaveWarnings::name_, QStringLiteral("قبلا کالایی با این اسم ثبت شده است. آیا مایل هستید ذخیره شود؟"), false);
    if (price_ && tests.zeroPrice())
        return stop(&SaveWarnings::price_, S::alert_input_price_zero(), false);
    if (code_ && tests.codeTaken())
        return stop(&SaveWarnings::code_, QStringLiteral("کد کالا قبلا استفاده شده است. آیا مایل هستید ذخیره شود؟"), false);
    if (barcode_ && tests.barcodeTaken())
        return stop(&SaveWarnings::barcode_, QStringLiteral("قبلا کالایی با این بارکد ثبت شده است. آیا مایل هستید ذخیره شود؟"), true);
    return true;
}
