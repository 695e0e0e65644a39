#pragma once

#include <QString>

class QLabel;

// A text the maker's server wrote, shown as plain text: each "<br>" a line break and its
// web and e-mail addresses links, no other markup taken from it. A tapped link opens with
// the system's handler, only when it is a web or e-mail address (LinkOpener).
class LinkedText {
public:
    // The text as right-to-left rich text.
    static QString html(const QString& text);
    // A selectable, word-wrapped label of the text in a light type of `size`.
    static QLabel* label(const QString& text, double size);
};
