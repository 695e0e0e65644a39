#include "kit/excel/XlsxPackage.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <stdexcept>
#include <string>

#include <minizip/unzip.h>

#include "kit/excel/XmlWalk.h"

namespace {

// A part's name is compared as the package does: without regard to letter case.
constexpr int kAnyCase = 2;

[[noreturn]] void damaged(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

QString valueOf(const orcus::sax::parser_attribute& attribute)
{
    return QString::fromUtf8(attribute.value.data(), qsizetype(attribute.value.size()));
}

struct Relationship {
    QString id;
    QString type;
    QString target;
};

// The relationships of one part, in order; those whose targets lie outside the package
// are left out.
class Relationships {
public:
    QList<Relationship> found;

    void attribute(const orcus::sax::parser_attribute& attribute)
    {
        if (attribute.name == "Id")
            pending_.id = valueOf(attribute);
        else if (attribute.name == "Type")
            pending_.type = valueOf(attribute);
        else if (attribute.name == "Target")
            pending_.target = valueOf(attribute);
        else if (attribute.name == "TargetMode")
            external_ = attribute.value == "External";
    }
    void start(std::string_view name)
    {
        if (name == "Relationship" && !external_)
            found.append(pending_);
        pending_ = {};
        external_ = false;
    }
    void end(std::string_view) {}
    void text(std::string_view) {}

private:
    Relationship pending_;
    bool external_ = false;
};

// The relationship id of the workbook's sheet named `name`: the "id" attribute of the
// relationships' namespace, whatever its prefix.
class SheetId {
public:
    explicit SheetId(QString name) : name_(std::move(name)) {}
    QString id;

    void attribute(const orcus::sax::parser_attribute& attribute)
    {
        if (attribute.name == "name" && attribute.ns.empty())
            pendingName_ = valueOf(attribute);
        else if (attribute.name == "id" && !attribute.ns.empty())
            pendingId_ = valueOf(attribute);
    }
    void start(std::string_view name)
    {
        if (name == "sheet" && id.isEmpty() && pendingName_ == name_)
            id = pendingId_;
        pendingName_.clear();
        pendingId_.clear();
    }
    void end(std::string_view) {}
    void text(std::string_view) {}

private:
    const QString name_;
    QString pendingName_;
    QString pendingId_;
};

// A relationship's target as a part name: from the package's root, or beside `source`.
QString partOf(const QString& source, const QString& target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target).mid(1);
    const QString folder = source.section(u'/', 0, -2);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + u'/' + target);
}

// The relationships part of `source` (the package's own for an empty source).
QString relationsOf(const QString& source)
{
    const QString folder = source.section(u'/', 0, -2);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + source.section(u'/', -1)
           + QStringLiteral(".rels");
}

} // namespace

XlsxPackage::XlsxPackage(const QString& path)
    : archive_(unzOpen64(QFile::encodeName(path).constData()))
{
}

XlsxPackage::~XlsxPackage()
{
    if (archive_ != nullptr)
        unzClose(archive_);
}

std::optional<quint64> XlsxPackage::inflatedSize(qint64 fileSize) const
{
    quint64 total = 0;
    for (int at = unzGoToFirstFile(archive_); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(archive_)) {
        unz_file_info64 info{};
        if (at != UNZ_OK || unzGetCurrentFileInfo64(archive_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        if (info.compressed_size > quint64(fileSize))
            return std::nullopt;
        total += info.uncompressed_size;
    }
    return total;
}

QByteArray XlsxPackage::part(const QString& name) const
{
    if (unzLocateFile(archive_, name.toUtf8().constData(), kAnyCase) != UNZ_OK)
        damaged(QStringLiteral("the part %1 is missing").arg(name));
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(archive_) != UNZ_OK)
        damaged(QStringLiteral("the part %1 cannot be opened").arg(name));
    // The directory's size, checked with the others before any part is read, bounds the
    // buffer; a part that decodes to more or less than it says is damaged.
    QByteArray bytes(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    const int read = bytes.isEmpty() ? 0 : unzReadCurrentFile(archive_, bytes.data(), unsigned(bytes.size()));
    char past = 0;
    const bool whole = read == bytes.size() && unzReadCurrentFile(archive_, &past, 1) == 0;
    // The check sum is compared once the part was read to its end.
    if (unzCloseCurrentFile(archive_) != UNZ_OK || !whole)
        damaged(QStringLiteral("the part %1 is damaged").arg(name));
    return bytes;
}

XlsxPackage::SheetParts XlsxPackage::sheetParts(const QString& name) const
{
    const auto relationships = [this](const QString& source) {
        Relationships walk;
        XmlWalk<Relationships>::run(part(relationsOf(source)), walk);
        return walk.found;
    };
    const auto ofType = [](const QList<Relationship>& all, QStringView type) {
        for (const Relationship& relationship : all) {
            if (relationship.type.endsWith(type))
                return relationship.target;
        }
        return QString();
    };
    const QString workbookTarget = ofType(relationships(QString()), u"/officeDocument");
    if (workbookTarget.isEmpty())
        damaged(QStringLiteral("the package names no workbook"));
    const QString workbook = partOf(QString(), workbookTarget);
    SheetId sheet(name);
    XmlWalk<SheetId>::run(part(workbook), sheet);
    if (sheet.id.isEmpty())
        return {};
    const QList<Relationship> parts = relationships(workbook);
    SheetParts found;
    for (const Relationship& relationship : parts) {
        if (relationship.id == sheet.id) {
            found.sheet = partOf(workbook, relationship.target);
            break;
        }
    }
    if (found.sheet.isEmpty())
        damaged(QStringLiteral("the workbook names its sheet %1 without a part").arg(name));
    const QString shared = ofType(parts, u"/sharedStrings");
    if (!shared.isEmpty())
        found.sharedTexts = partOf(workbook, shared);
    return found;
}
