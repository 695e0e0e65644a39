#include "kit/excel/InlineCells.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <minizip/unzip.h>

#include "kit/excel/SheetCells.h"

namespace {

constexpr int kChunk = 64 * 1024;
// A part's name is compared as the package does: without regard to letter case.
constexpr int kAnyCase = 2;

using Archive = std::unique_ptr<void, int (*)(unzFile)>;
using Token = std::function<void(const QXmlStreamReader&)>;

// Hands the part's bytes to `take` a chunk at a time as they are decoded; false when the
// part is missing or damaged.
bool inflate(unzFile archive, const QString& part, const std::function<void(QByteArrayView)>& take)
{
    if (unzLocateFile(archive, part.toUtf8().constData(), kAnyCase) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    QByteArray chunk(kChunk, '\0');
    int read = 0;
    while ((read = unzReadCurrentFile(archive, chunk.data(), unsigned(chunk.size()))) > 0)
        take(QByteArrayView(chunk.constData(), read));
    return unzCloseCurrentFile(archive) == UNZ_OK && read == 0;
}

// Hands each token of the part's XML to `token` as the part is decoded; false when the
// part is missing, damaged or not well-formed.
bool walk(unzFile archive, const QString& part, const Token& token)
{
    QXmlStreamReader xml;
    bool ended = false;
    bool wellFormed = true;
    const bool whole = inflate(archive, part, [&](QByteArrayView bytes) {
        // The bytes after the root element are read only for the part's check sum.
        if (ended || !wellFormed)
            return;
        xml.addData(bytes.toByteArray());
        for (auto type = xml.readNext(); type != QXmlStreamReader::Invalid; type = xml.readNext()) {
            token(xml);
            if (type == QXmlStreamReader::EndDocument) {
                ended = true;
                break;
            }
        }
        // Running out of bytes in mid-element only waits for the next chunk.
        wellFormed = ended || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    });
    return whole && wellFormed && ended;
}

// Whether the part may hold a cell that keeps its text in itself; none when it cannot be
// read. Most sheets hold none, and looking for the types' values costs a small part of
// reading the XML. A value met elsewhere only costs that reading.
std::optional<bool> mayHoldOwnTexts(unzFile archive, const QString& part)
{
    static constexpr std::array<QByteArrayView, 3> marks{QByteArrayView("inlineStr"), QByteArrayView("\"str\""),
                                                         QByteArrayView("'str'")};
    constexpr qsizetype kLongest = 9;
    QByteArray tail;
    bool found = false;
    const bool whole = inflate(archive, part, [&](QByteArrayView bytes) {
        if (found)
            return;
        // A value may straddle two chunks: the end of one goes before the next.
        const QByteArray text = tail + bytes.toByteArray();
        found = std::any_of(marks.begin(), marks.end(), [&text](QByteArrayView mark) { return text.contains(mark); });
        tail = text.right(kLongest - 1);
    });
    return whole ? std::optional<bool>(found) : std::nullopt;
}

// A relationship's target as a part name: from the package's root, or beside `source`.
QString partOf(const QString& source, const QString& target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    const QString folder = source.section(u'/', 0, -2);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + u'/' + target);
}

// The relationships part of `source`.
QString relationsOf(const QString& source)
{
    const QString folder = source.section(u'/', 0, -2);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + source.section(u'/', -1) + QStringLiteral(".rels");
}

// The target of the first relationship of `source` that `matches`.
std::optional<QString> target(unzFile archive, const QString& source, const std::function<bool(const QXmlStreamAttributes&)>& matches)
{
    std::optional<QString> found;
    const bool read = walk(archive, relationsOf(source), [&](const QXmlStreamReader& xml) {
        if (!found && xml.isStartElement() && xml.name() == u"Relationship" && matches(xml.attributes()))
            found = partOf(source, xml.attributes().value(QLatin1String("Target")).toString());
    });
    return read ? found : std::nullopt;
}

// The workbook's part, then the relationship id of its sheet named `sheet`, then that
// sheet's part.
std::optional<QString> sheetPart(unzFile archive, const QString& sheet)
{
    const std::optional<QString> workbook = target(archive, QString(), [](const QXmlStreamAttributes& attributes) {
        return attributes.value(QLatin1String("Type")).endsWith(u"/officeDocument");
    });
    if (!workbook)
        return std::nullopt;
    QString id;
    const bool read = walk(archive, *workbook, [&](const QXmlStreamReader& xml) {
        if (!id.isEmpty() || !xml.isStartElement() || xml.name() != u"sheet" || xml.attributes().value(QLatin1String("name")) != sheet)
            return;
        // The relationship's id is the "id" attribute of the relationships' namespace.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        }
    });
    if (!read || id.isEmpty())
        return std::nullopt;
    return target(archive, *workbook, [&id](const QXmlStreamAttributes& attributes) { return attributes.value(QLatin1String("Id")) == id; });
}

// Where the sheet's reading stands, from one token to the next.
class SheetWalk {
public:
    explicit SheetWalk(SheetCells& cells) : cells_(cells) {}

    void take(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement())
            start(xml.name(), xml.attributes());
        else if (xml.isEndElement())
            end(xml.name());
        else if (xml.isCharacters() && inCell_)
            characters(xml.text());
    }

private:
    void start(QStringView name, const QXmlStreamAttributes& attributes)
    {
        if (name == u"row") {
            // Rows and cells may leave out their places: each then follows the last.
            const int r = attributes.value(QLatin1String("r")).toInt();
            row_ = r > 0 ? r - 1 : row_ + 1;
            column_ = -1;
        } else if (name == u"c") {
            place(attributes.value(QLatin1String("r")));
            type_ = attributes.value(QLatin1String("t")).toString();
            inCell_ = true;
            formula_ = inlined_ = false;
            text_.clear();
            value_.clear();
        } else if (inCell_) {
            if (name == u"f")
                formula_ = true;
            else if (name == u"is")
                inlined_ = true;
            else if (name == u"rPh")
                ++phonetic_;
            else if (name == u"t")
                inText_ = true;
            else if (name == u"v")
                inValue_ = true;
        }
    }

    void end(QStringView name)
    {
        if (name == u"c") {
            inCell_ = false;
            if (type_ == u"inlineStr")
                cells_.putText(row_, column_, inlined_ ? text_ : value_);
            else if (type_ == u"str" && !formula_)
                cells_.putText(row_, column_, value_);
        } else if (name == u"rPh") {
            --phonetic_;
        } else if (name == u"t") {
            inText_ = false;
        } else if (name == u"v") {
            inValue_ = false;
        }
    }

    void characters(QStringView text)
    {
        // A phonetic reading shown over the text is no part of it.
        if (inText_ && phonetic_ == 0)
            text_ += text;
        else if (inValue_)
            value_ += text;
    }

    // A reference such as "B3": its letters give the column, its digits the row.
    void place(QStringView reference)
    {
        int column = 0;
        qsizetype at = 0;
        for (; at < reference.size() && isAsciiLetter(reference[at]); ++at)
            column = std::min(column * 26 + (reference[at].toUpper().unicode() - u'A' + 1), kFarColumn);
        const int row = reference.mid(at).toInt();
        column_ = column > 0 ? column - 1 : column_ + 1;
        if (row > 0)
            row_ = row - 1;
    }

    static bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
    // Past every column a sheet may have, and far from overflowing.
    static constexpr int kFarColumn = 1 << 24;

    SheetCells& cells_;
    int row_ = -1;
    int column_ = -1;
    QString type_;
    bool inCell_ = false;
    bool formula_ = false;
    bool inlined_ = false;
    bool inText_ = false;
    bool inValue_ = false;
    int phonetic_ = 0;
    QString text_;
    QString value_;
};

} // namespace

bool InlineCells::read(const QString& path, const QString& sheet, SheetCells& cells)
{
    const Archive archive(unzOpen64(QFile::encodeName(path).constData()), unzClose);
    if (!archive)
        return false;
    const std::optional<QString> part = sheetPart(archive.get(), sheet);
    if (!part)
        return false;
    const std::optional<bool> mayHold = mayHoldOwnTexts(archive.get(), *part);
    if (!mayHold || !*mayHold)
        return mayHold.has_value();
    SheetWalk walker(cells);
    return walk(archive.get(), *part, [&walker](const QXmlStreamReader& xml) { walker.take(xml); });
}
