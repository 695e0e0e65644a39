#include "data/invoice/PreInvoiceSave.h"

#include "core/KeyValue.h"
#include "core/S.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/WholeSave.h"

namespace {

SaveResult notSaved()
{
    return {.title = S::error(), .text = QStringLiteral("پیش فاکتور ذخیره نشد.")};
}

SaveResult unwritable()
{
    return SaveResult::invalid(QStringLiteral("پیش فاکتور ذخیره نشد؛ عدد یکی از ردیفها نادرست است."));
}

// The form's columns with the lines' text unless the stored one stays; nothing when a line
// holds a number that cannot be written.
std::optional<KeyValues> formValues(const PreInvoice_i& preInvoice, const PreInvoiceLines& lines)
{
    KeyValues values;
    if (!lines.keepStored) {
        const std::optional<QString> content = ListStruct::encode(lines.rows);
        if (!content)
            return std::nullopt;
        values << KeyValue(PreInvoice::CONTENT, *content);
    }
    return values
        + PreInvoice::columns().values(preInvoice, {PreInvoice::SUM, PreInvoice::HAVE_TAX, Tables::DATE_TIME, Tables::INFO,
                                                    PreInvoice::PERSON_ID, PreInvoice::NAME, PreInvoice::PHONE,
                                                    PreInvoice::ADDRESS});
}

} // namespace

SaveResult PreInvoiceSave::insert(const PreInvoice_i& preInvoice, const PreInvoiceLines& lines)
{
    const std::optional<KeyValues> values = formValues(preInvoice, lines);
    if (!values)
        return unwritable();
    const qint64 id = DB::generateRandomNumber(PreInvoice::TABLE);
    if (DB::insert(PreInvoice::TABLE, KeyValues{{PreInvoice::ID, id}} + *values, true) <= 0)
        return notSaved();
    return SaveResult::saved(id);
}

SaveResult PreInvoiceSave::update(const PreInvoice_i& preInvoice, const PreInvoiceLines& lines)
{
    const std::optional<KeyValues> values = formValues(preInvoice, lines);
    if (!values)
        return unwritable();
    if (!DB::update(PreInvoice::TABLE, *values, {{PreInvoice::ID, preInvoice.ID}}, true))
        return notSaved();
    return SaveResult::saved(preInvoice.ID);
}

SaveResult PreInvoiceSave::remove(qint64 id)
{
    return WholeSave::run(id, [id] { PreInvoice::remove(id); });
}
