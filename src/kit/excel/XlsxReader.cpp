#include "kit/excel/XlsxReader.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include <minizip/unzip.h>

#include "core/Common.h"
#include "core/ForkedCall.h"
#include "kit/excel/SheetCells.h"

namespace ss = orcus::spreadsheet;

namespace {

// Longer than any workbook within the caps takes.
constexpr int kTimeoutMs = 60000;

QString unreadable()
{
    return QStringLiteral("فایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست.");
}

struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};

// The parts of the workbook together, decoded, as the archive's directory gives their
// sizes: the sizes orcus decodes each part into. Nullopt when it is no zip archive.
std::optional<quint64> inflatedSize(const QString& path)
{
    const std::unique_ptr<void, ArchiveCloser> archive(unzOpen64(QFile::encodeName(path).constData()));
    if (!archive)
        return std::nullopt;
    quint64 total = 0;
    for (int at = unzGoToFirstFile(archive.get()); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        if (at != UNZ_OK || unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        total += info.uncompressed_size;
    }
    return total;
}

// Hands orcus a SheetCells for the sheet that is read and drops every other sheet, the
// styles, the names and the pivot caches: nothing of the workbook but its cells and
// shared texts is kept.
class OneSheet : public ss::import_factory {
public:
    OneSheet(ss::document& document, std::string name, int width)
        : ss::import_factory(document)
        , name_(std::move(name))
        , cells_(width)
        , dropped_(std::nullopt)
    {
    }

    bool found() const { return index_.has_value(); }
    const SheetCells& cells() const { return cells_; }

    ss::iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override
    {
        if (name != name_)
            return &dropped_;
        index_ = index;
        return &cells_;
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override { return name == name_ ? &cells_ : &dropped_; }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override { return index == index_ ? &cells_ : &dropped_; }
    ss::iface::import_styles* get_styles() override { return nullptr; }
    ss::iface::import_named_expression* get_named_expression() override { return nullptr; }
    ss::iface::import_pivot_cache_definition* create_pivot_cache_definition(ss::pivot_cache_id_t) override
    {
        return nullptr;
    }
    ss::iface::import_pivot_cache_records* create_pivot_cache_records(ss::pivot_cache_id_t) override
    {
        return nullptr;
    }

private:
    std::string name_;
    std::optional<ss::sheet_t> index_;
    SheetCells cells_;
    SheetCells dropped_;
};

// What the child hands back: the result, and what the parent logs.
struct Decoded {
    XlsxReader::Result result;
    QString note;
};

// Runs in the child process.
Decoded decode(const QString& path, const QString& sheet, int columns)
{
    const std::optional<quint64> inflated = inflatedSize(path);
    if (!inflated)
        return {.result = {.error = unreadable()}, .note = QStringLiteral("not a zip archive")};
    if (*inflated > quint64(XlsxReader::maxInflated))
        return {.result = {.error = QStringLiteral("حجم فایل پس از باز شدن بیش از حد مجاز (%1 مگابایت) است.")
                                        .arg(Common::enToFa(QString::number(XlsxReader::maxInflated >> 20)))}};
    ss::document document{ss::range_size_t{1048576, 16384}};
    OneSheet factory(document, sheet.toStdString(), columns);
    try {
        orcus::orcus_xlsx loader(&factory);
        loader.read_file(QFile::encodeName(path).toStdString());
    } catch (const SheetCells::Refused&) {
    } catch (const std::exception& error) {
        return {.result = {.error = unreadable()}, .note = QString::fromUtf8(error.what())};
    }
    if (!factory.cells().refusal().isEmpty())
        return {.result = {.error = factory.cells().refusal()}};
    if (!factory.found())
        return {.result = {.error = QStringLiteral("فایل اکسل صفحه ای با نام %1 ندارد.").arg(sheet)}};
    return {.result = {.rows = factory.cells().rows(document.get_model_context())}};
}

} // namespace

XlsxReader::Result XlsxReader::read(const QString& path, const QString& sheet, int columns)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {.error = unreadable()};
    if (info.size() > maxBytes)
        return {.error = QStringLiteral("حجم فایل بیش از حد مجاز (۶۴ مگابایت) است.")};
    const std::optional<QByteArray> bytes = ForkedCall::run(
        [&] {
            const Decoded decoded = decode(path, sheet, columns);
            QByteArray out;
            QDataStream stream(&out, QIODevice::WriteOnly);
            stream << decoded.result.error << decoded.result.rows << decoded.note;
            return out;
        },
        kTimeoutMs);
    if (bytes) {
        Decoded decoded;
        QDataStream stream(*bytes);
        stream >> decoded.result.error >> decoded.result.rows >> decoded.note;
        if (stream.status() == QDataStream::Ok) {
            if (!decoded.note.isEmpty())
                qWarning() << "XlsxReader:" << path << decoded.note;
            return decoded.result;
        }
    }
    qWarning() << "XlsxReader:" << path << "the reader did not end normally";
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
