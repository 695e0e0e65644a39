/*
 * Gathers an item's text from parser events, in pieces, until take decodes it and resets the
 * state.
 */
#include "kit/excel/RichText.h"

void RichText::start(std::string_view name)
{
    if (name == "t")
        inText_ = true;
    else if (name == "rPh")
        ++phonetic_;
}

void RichText::end(std::string_view name)
{
    if (name == "t")
        inText_ = false;
    else if (name == "rPh")
        --phonetic_;
}

void RichText::text(std::string_view characters)
{
    if (inText_ && phonetic_ == 0)
        bytes_ += characters;
}

QString RichText::take()
{
    // Decoding waits until here, so a character split between two pieces still comes out whole.
    const QString text = QString::fromUtf8(bytes_.data(), qsizetype(bytes_.size()));
    bytes_.clear();
    inText_ = false;
    phonetic_ = 0;
    return text;
}
