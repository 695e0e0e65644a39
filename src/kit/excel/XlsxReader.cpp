#include "kit/excel/XlsxReader.h"

#include <QFile>
#include <QFileInfo>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>

#include <charconv>
#include <cmath>

namespace {

QString unreadable()
{
    return QStringLiteral("فایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست.");
}

QVariant valueAt(const ixion::model_context& context, const ixion::abs_address_t& address)
{
    const ixion::cell_access cell = context.get_cell_access(address);
    switch (cell.get_value_type()) {
    case ixion::cell_value_t::string: {
        const std::string_view text = cell.get_string_value();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case ixion::cell_value_t::numeric:
        return cell.get_numeric_value();
    case ixion::cell_value_t::boolean:
        return cell.get_boolean_value();
    default:
        return {};
    }
}

} // namespace

XlsxReader::Result XlsxReader::read(const QString& path, const QString& sheet, int columns)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {.error = unreadable()};
    if (info.size() > maxBytes)
        return {.error = QStringLiteral("حجم فایل بیش از حد مجاز (۶۴ مگابایت) است.")};
    try {
        orcus::spreadsheet::document document{orcus::spreadsheet::range_size_t{1048576, 16384}};
        orcus::spreadsheet::import_factory factory{document};
        orcus::orcus_xlsx loader(&factory);
        loader.read_file(QFile::encodeName(path).toStdString());

        const QByteArray name = sheet.toUtf8();
        const orcus::spreadsheet::sheet* found = document.get_sheet(std::string_view(name.constData(), name.size()));
        if (found == nullptr)
            return {.error = QStringLiteral("فایل اکسل صفحه ای با نام %1 ندارد.").arg(sheet)};
        const ixion::sheet_t index = document.get_sheet_index(std::string_view(name.constData(), name.size()));
        const ixion::abs_range_t used = found->get_data_range();
        Result result;
        if (!used.valid())
            return result;
        const int width = std::min(columns, used.last.column + 1);
        const ixion::model_context& context = document.get_model_context();
        for (ixion::row_t row = 0; row <= used.last.row; ++row) {
            QVariantList values;
            values.reserve(width);
            for (ixion::col_t column = 0; column < width; ++column)
                values.append(valueAt(context, ixion::abs_address_t(index, row, column)));
            result.rows.append(values);
        }
        return result;
    } catch (const std::exception& error) {
        qWarning() << "XlsxReader:" << path << error.what();
    } catch (...) {
        qWarning() << "XlsxReader:" << path << "unreadable";
    }
    return {.error = unreadable()};
}

QString XlsxReader::text(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return {};
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        return QString::fromLatin1(buffer, end - buffer);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}
