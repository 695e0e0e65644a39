/*
 * Makes a titled check box whose size policy claims the spare width of its layout.
 */
#include "pages/order/CheckRow.h"

#include "kit/MyCheckBox.h"

MyCheckBox* CheckRow::make(bool value, std::function<void(bool)> onChanged, const QString& title)
{
    auto* box = new MyCheckBox(value, std::move(onChanged), {.title = title});
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}
