#pragma once

#include <QByteArrayView>

#include <orcus/sax_parser.hpp>

#include <stdexcept>
#include <string_view>
#include <vector>

// Walks one whole XML part with orcus's SAX parser and hands its events to a handler:
// attribute(a) for each attribute of the element that then starts (its value lasts only
// for the call), start(name) and end(name) with the names without their prefixes, and
// text(characters). The parser itself lets a part end inside its elements and closes an
// element by any name: a part that does either is damaged, and std::runtime_error says so,
// as the parser's own error does for the rest.
template <typename Handler>
class XmlWalk : public orcus::sax_handler {
public:
    static void run(QByteArrayView part, Handler& handler)
    {
        XmlWalk walk(handler);
        orcus::sax_parser<XmlWalk> parser(part.data(), size_t(part.size()), walk);
        parser.parse();
        if (!walk.closed_)
            throw std::runtime_error("the part ends inside an element");
    }

    void start_declaration(std::string_view) { inDeclaration_ = true; }
    void end_declaration(std::string_view) { inDeclaration_ = false; }
    void attribute(const orcus::sax::parser_attribute& attribute)
    {
        if (!inDeclaration_)
            handler_.attribute(attribute);
    }
    void start_element(const orcus::sax::parser_element& element)
    {
        open_.push_back(element);
        handler_.start(element.name);
    }
    void end_element(const orcus::sax::parser_element& element)
    {
        if (open_.empty() || open_.back().name != element.name || open_.back().ns != element.ns)
            throw std::runtime_error("an element closed by another's name");
        open_.pop_back();
        closed_ = open_.empty();
        handler_.end(element.name);
    }
    void characters(std::string_view text, bool) { handler_.text(text); }

private:
    explicit XmlWalk(Handler& handler) : handler_(handler) {}

    Handler& handler_;
    // The names point into the part, which outlives the walk.
    std::vector<orcus::sax::parser_element> open_;
    bool inDeclaration_ = false;
    bool closed_ = false;
};
