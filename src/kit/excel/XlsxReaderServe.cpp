#include "kit/excel/XlsxReader.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include <memory>
#include <new>
#include <optional>

#include <minizip/unzip.h>

#include "core/Common.h"
#include "kit/excel/InlineCells.h"
#include "kit/excel/SheetCells.h"

// The reading program's half of the class: only fendrel-xlsx-reader calls it, so the
// program itself loads none of the libraries that decode a workbook.

namespace ss = orcus::spreadsheet;

namespace {

struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};

// The parts of the workbook together, decoded, as the archive's directory gives their
// sizes. Orcus reads each part into a buffer of its stored size from the directory, and
// inflates it into one of its decoded size from there, never past it: these sizes are
// what it holds. Nullopt when it is no zip archive, or a part claims more stored bytes
// than the file has.
std::optional<quint64> inflatedSize(const QString& path, qint64 fileSize)
{
    const std::unique_ptr<void, ArchiveCloser> archive(unzOpen64(QFile::encodeName(path).constData()));
    if (!archive)
        return std::nullopt;
    quint64 total = 0;
    for (int at = unzGoToFirstFile(archive.get()); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(archive.get())) {
        unz_file_info64 info{};
        if (at != UNZ_OK || unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        if (info.compressed_size > quint64(fileSize))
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
    SheetCells& cells() { return cells_; }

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

// The peak resident memory of this process since it started its program: the pages it
// shared with its parent between the fork and the exec are not its own.
qint64 ownPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// What the child hands back: the result, and what the parent logs.
struct Decoded {
    XlsxReader::Result result;
    QString note;
};

// Runs in the child process.
Decoded decode(const QString& path, const QString& sheet, int columns)
{
    const std::optional<quint64> inflated = inflatedSize(path, QFileInfo(path).size());
    if (!inflated)
        return {.result = {.error = XlsxReader::unreadable()}, .note = QStringLiteral("not a zip archive, or a part larger than the file")};
    if (*inflated > quint64(XlsxReader::maxInflated))
        return {.result = {.error = QStringLiteral("حجم فایل پس از باز شدن بیش از حد مجاز (%1 مگابایت) است.")
                                        .arg(Common::enToFa(QString::number(XlsxReader::maxInflated >> 20)))}};
    ss::document document{ss::range_size_t{1048576, 16384}};
    OneSheet factory(document, sheet.toStdString(), columns);
    try {
        orcus::orcus_xlsx loader(&factory);
        loader.read_file(QFile::encodeName(path).toStdString());
        if (factory.found() && !InlineCells::read(path, sheet, factory.cells()))
            return {.result = {.error = XlsxReader::unreadable()}, .note = QStringLiteral("the sheet's own texts could not be read")};
    } catch (const SheetCells::Refused&) {
    } catch (const std::bad_alloc&) {
        throw;  // too large, not unreadable: serve() tells it
    } catch (const std::exception& error) {
        return {.result = {.error = XlsxReader::unreadable()}, .note = QString::fromUtf8(error.what())};
    }
    if (!factory.cells().refusal().isEmpty())
        return {.result = {.error = factory.cells().refusal()}};
    if (!factory.found())
        return {.result = {.error = QStringLiteral("فایل اکسل صفحه ای با نام %1 ندارد.").arg(sheet)}};
    return {.result = {.rows = factory.cells().takeRows(document.get_model_context())}};
}

} // namespace

bool XlsxReader::serve(const QString& path, const QString& sheet, int columns, QIODevice& out)
{
    Decoded decoded;
    try {
        decoded = decode(path, sheet, columns);
    } catch (const std::bad_alloc&) {
        // Past the child's memory limit; what was held is given back on the way here.
        decoded = {.result = {.error = SheetCells::tooManyRows()}, .note = QStringLiteral("out of memory")};
    }
    QDataStream stream(&out);
    stream << decoded.result.error << decoded.note << decoded.result.rows;
    stream << ownPeakKiB();
    return stream.status() == QDataStream::Ok;
}
