#pragma once

#include <QList>

class QVBoxLayout;
class QWidget;

// The column rule of the page frames. With W the window's width and n the whole part of
// W ÷ 550, an expandable section is at most a line's width ÷ n wide (the whole line when
// n is 0), so n sections share a line; other parts always take the full width. The rule
// is applied as the body is laid out, so it follows the window when it is resized.
//
// A part is an expandable section when it carries the property `single_view_in_row`
// (MyExpandLayout declares it as a Q_PROPERTY of type bool; other parts do not have it).
class FrameColumns {
public:
    static constexpr int kColumnWidth = 550;

    // n for a window this wide.
    static int columns(int windowWidth);
    // The widest a section may be on a line `lineWidth` wide in a window `windowWidth` wide.
    static int sectionWidth(int lineWidth, int windowWidth);

    static bool isSection(const QWidget* part);
    static bool singleViewInRow(const QWidget* part);

    // The view frame: plain parts at once, at full width; a section with
    // `single_view_in_row` as a row of its own; the other sections in rows of at most two,
    // each row placed once full (or at the end), below the plain parts placed meanwhile.
    static void placeForView(QVBoxLayout* body, const QList<QWidget*>& children);
    // The entry frame: the plain parts in order, then one wrapping row of all sections.
    static void placeForEntry(QVBoxLayout* body, const QList<QWidget*>& children);

private:
    // A wrapping row of sections, each as wide as sectionWidth allows.
    static QWidget* sectionRow(const QList<QWidget*>& sections);
};
