/*
 * Walks the part's XML and hands what lies inside each si element to one reused RichText, whose
 * text is taken when the element ends.
 */
#include "kit/excel/SharedTexts.h"

#include "kit/excel/RichText.h"
#include "kit/excel/XmlWalk.h"

namespace {

// Each item (<si>) in order.
class Items {
public:
    QList<QString> texts;

    void attribute(const orcus::sax::parser_attribute&) {}
    void start(std::string_view name)
    {
        if (name == "si")
            inItem_ = true;
        else if (inItem_)
            item_.start(name);
    }
    void end(std::string_view name)
    {
        if (name == "si") {
            inItem_ = false;
            // An empty item is appended too: skipping it would shift the index of every later
            // text.
            texts.append(item_.take());
        } else if (inItem_) {
            item_.end(name);
        }
    }
    void text(std::string_view characters)
    {
        // Characters between items, such as line breaks, belong to no text.
        if (inItem_)
            item_.text(characters);
    }

private:
    bool inItem_ = false;
    RichText item_;
};

} // namespace

QList<QString> SharedTexts::read(QByteArrayView part)
{
    Items items;
    XmlWalk<Items>::run(part, items);
    return std::move(items.texts);
}
