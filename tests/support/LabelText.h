#pragma once

class QLabel;
class QTextDocument;

// Fills `document` with the label's text as the label lays it out: its font, rich or plain
// text, alignment, direction and wrapping, with no margin. The width is the caller's.
void layOutLike(QTextDocument& document, const QLabel* label);
