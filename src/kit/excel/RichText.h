#pragma once

#include <QString>

#include <string>
#include <string_view>

// The text of a shared text item or of an inline cell (<si>, <is>) as its elements pass:
// its <t> elements in order, those of its runs included, and not the phonetic readings
// shown over it (<rPh>).
class RichText {
public:
    void start(std::string_view name);
    void end(std::string_view name);
    void text(std::string_view characters);
    // The text so far, and a fresh start.
    QString take();

private:
    std::string bytes_;
    bool inText_ = false;
    int phonetic_ = 0;
};
