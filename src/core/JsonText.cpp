/*
 * Turns JSON text into a tree of JsonNode, and writes strings as JSON. JsonText::parse runs a
 * Reader once over the text: document() reads one value, value() picks a method by the first
 * character, and array() and object() call value() again for what they hold. These methods share
 * the position i_ and on success leave it just past what they read. A fault records its message
 * and hands false up through the callers, which ends the parse.
 */
#include "core/JsonText.h"

#include <QHash>

namespace {

QString unicodeEscape(char16_t unit)
{
    return QStringLiteral("\\u%1").arg(int(unit), 4, 16, QChar(u'0'));
}

// A recursive-descent reader over the UTF-16 text; the first fault stops it.
class Reader {
public:
    explicit Reader(const QString& text) : s_(text) {}

    std::optional<JsonNode> document()
    {
        JsonNode node;
        skipBlanks();
        if (!value(node, 0))
            return std::nullopt;
        skipBlanks();
        // Without this check "1 2" would pass as 1.
        if (i_ != s_.size())
            return fail(QStringLiteral("text after the value"));
        return node;
    }

    QString error() const { return error_; }

private:
    std::nullopt_t fail(const QString& why)
    {
        // The first message is kept; its position counts UTF-16 units from 0.
        if (error_.isEmpty())
            error_ = why + QStringLiteral(" at %1").arg(i_);
        return std::nullopt;
    }

    bool failed(const QString& why)
    {
        fail(why);
        return false;
    }

    bool at(char16_t c) const { return i_ < s_.size() && s_[i_] == c; }
    bool digit() const { return i_ < s_.size() && s_[i_] >= u'0' && s_[i_] <= u'9'; }

    void skipBlanks()
    {
        while (at(u' ') || at(u'\t') || at(u'\n') || at(u'\r'))
            ++i_;
    }

    bool value(JsonNode& node, int depth)
    {
        if (i_ >= s_.size())
            return failed(QStringLiteral("missing value"));
        const char16_t c = s_[i_].unicode();
        if (c == u'[' || c == u'{') {
            // The outermost value has depth 0 and only arrays and objects add one, so at most
            // kMaxDepth of them nest. This bounds the recursion, which deep input could otherwise
            // drive past the end of the stack.
            if (depth >= JsonText::kMaxDepth)
                return failed(QStringLiteral("nested too deep"));
            return c == u'[' ? array(node, depth + 1) : object(node, depth + 1);
        }
        if (c == u'"') {
            node.kind = JsonNode::Kind::String;
            return string(node.text);
        }
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return number(node);
        return literal(node);
    }

    bool literal(JsonNode& node)
    {
        // Moves i_ only on a match, so the next word is tried from the same place. What follows
        // the word is left to the caller: "truex" fails there, at the x.
        const auto word = [&](const QString& w) {
            if (s_.mid(i_, w.size()) != w)
                return false;
            i_ += w.size();
            return true;
        };
        if (word(QStringLiteral("true"))) {
            node.kind = JsonNode::Kind::Bool;
            node.boolean = true;
            return true;
        }
        if (word(QStringLiteral("false"))) {
            node.kind = JsonNode::Kind::Bool;
            return true;
        }
        if (word(QStringLiteral("null"))) {
            node.kind = JsonNode::Kind::Null;
            return true;
        }
        return failed(QStringLiteral("unexpected character"));
    }

    bool number(JsonNode& node)
    {
        const qsizetype start = i_;
        if (at(u'-'))
            ++i_;
        // A leading zero ends the whole part: of "01" only the 0 is taken, and the caller refuses
        // the 1 that is left.
        if (at(u'0'))
            ++i_;
        else if (digit())
            while (digit())
                ++i_;
        else
            return failed(QStringLiteral("bad number"));
        if (at(u'.')) {
            ++i_;
            if (!digit())
                return failed(QStringLiteral("bad fraction"));
            while (digit())
                ++i_;
        }
        if (at(u'e') || at(u'E')) {
            ++i_;
            if (at(u'+') || at(u'-'))
                ++i_;
            if (!digit())
                return failed(QStringLiteral("bad exponent"));
            while (digit())
                ++i_;
        }
        node.kind = JsonNode::Kind::Number;
        // Kept as written, not converted, so a number with more digits than a double holds loses
        // none.
        node.text = s_.mid(start, i_ - start);
        return true;
    }

    bool hex4(char16_t& unit)
    {
        unit = 0;
        for (int n = 0; n < 4; ++n, ++i_) {
            const char16_t c = i_ < s_.size() ? s_[i_].unicode() : u'\0';
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            if (digit < 0)
                return failed(QStringLiteral("bad escape"));
            // For 00e9 the unit goes 0, 0, 14, then 14 × 16 + 9 = 233.
            unit = char16_t(unit * 16 + digit);
        }
        return true;
    }

    bool string(QString& out)
    {
        static const QHash<char16_t, char16_t> named{{u'"', u'"'},  {u'\\', u'\\'}, {u'/', u'/'},  {u'b', u'\b'},
                                                      {u'f', u'\f'}, {u'n', u'\n'},   {u'r', u'\r'}, {u't', u'\t'}};
        ++i_;  // the opening quotation mark
        while (i_ < s_.size()) {
            const char16_t c = s_[i_].unicode();
            if (c == u'"') {
                ++i_;
                return true;
            }
            if (c < 0x20)
                return failed(QStringLiteral("control character in a string"));
            ++i_;
            if (c != u'\\') {
                out += QChar(c);
                continue;
            }
            // A backslash at the very end leaves the loop for the unterminated-string error
            // instead of reading past the text.
            if (i_ >= s_.size())
                break;
            const char16_t e = s_[i_++].unicode();
            if (e == u'u') {
                char16_t unit = 0;
                if (!hex4(unit))
                    return false;
                out += QChar(unit);
            } else if (named.contains(e)) {
                out += QChar(named.value(e));
            } else {
                return failed(QStringLiteral("bad escape"));
            }
        }
        return failed(QStringLiteral("unterminated string"));
    }

    bool array(JsonNode& node, int depth)
    {
        node.kind = JsonNode::Kind::Array;
        ++i_;
        skipBlanks();
        // Only here may ] come without an item before it: after a comma value() meets the ] and
        // fails, so "[1,]" is refused.
        if (at(u']')) {
            ++i_;
            return true;
        }
        for (;;) {
            skipBlanks();
            JsonNode item;
            if (!value(item, depth))
                return false;
            node.items.push_back(std::move(item));
            skipBlanks();
            if (at(u']')) {
                ++i_;
                return true;
            }
            if (!at(u','))
                return failed(QStringLiteral("expected , or ]"));
            ++i_;
        }
    }

    bool object(JsonNode& node, int depth)
    {
        node.kind = JsonNode::Kind::Object;
        ++i_;
        skipBlanks();
        if (at(u'}')) {
            ++i_;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (!at(u'"'))
                return failed(QStringLiteral("expected a member name"));
            QString key;
            if (!string(key))
                return false;
            skipBlanks();
            if (!at(u':'))
                return failed(QStringLiteral("expected :"));
            ++i_;
            skipBlanks();
            JsonNode item;
            if (!value(item, depth))
                return false;
            // Name and value go in together once the value is read, so keys[i] always names
            // items[i]; a repeated name is kept twice.
            node.keys.push_back(key);
            node.items.push_back(std::move(item));
            skipBlanks();
            if (at(u'}')) {
                ++i_;
                return true;
            }
            if (!at(u','))
                return failed(QStringLiteral("expected , or }"));
            ++i_;
        }
    }

    // Borrowed, not copied: the text must outlive the Reader, as it does in parse().
    const QString& s_;
    qsizetype i_ = 0;
    QString error_;
};

} // namespace

// Goes by the spelling: "1.0" and "1e3" are not integers. Size is not checked, so the digits may
// be too many for 64 bits.
bool JsonNode::isInteger() const
{
    return kind == Kind::Number && !text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E');
}

const JsonNode* JsonNode::member(const QString& key) const
{
    // Searched from the end so that the last of repeated names wins: {"a":1,"a":2} gives the 2.
    // The pointer leads into this node's own items and is good only while they stay as they are.
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (keys[i] == key)
            return &items[i];
    }
    return nullptr;
}

QString JsonText::string(const QString& value)
{
    static const QHash<char16_t, QString> named{{u'\b', QStringLiteral("\\b")}, {u'\t', QStringLiteral("\\t")},
                                                {u'\n', QStringLiteral("\\n")}, {u'\f', QStringLiteral("\\f")},
                                                {u'\r', QStringLiteral("\\r")}};
    QString json(u'"');
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value[i];
        if (ch == u'"' || ch == u'\\') {
            json += u'\\';
            json += ch;
        } else if (ch.unicode() < 0x20) {
            json += named.value(ch.unicode(), unicodeEscape(ch.unicode()));
        } else if (ch.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            json += ch;
            json += value[++i];
        } else if (ch.isSurrogate()) {
            // A surrogate without its partner has no UTF-8 form, so it is written as an escape.
            // Pairs must be tested first, or their halves would end up here.
            json += unicodeEscape(ch.unicode());
        } else {
            json += ch;
        }
    }
    return json + u'"';
}

// On success error is left untouched; it may be null when the caller does not want the message.
std::optional<JsonNode> JsonText::parse(const QString& text, QString* error)
{
    Reader reader(text);
    std::optional<JsonNode> node = reader.document();
    if (!node && error != nullptr)
        *error = reader.error();
    return node;
}
