#pragma once

#include <QMarginsF>

#include <limits>

// The page a document is laid out on, in PDF points: its width, height and margins. A side
// may be unbounded: the page then takes the size of its content on that side.
struct PageFormat {
    static constexpr qreal unbounded = std::numeric_limits<qreal>::infinity();
    // Points in a millimetre.
    static constexpr qreal mm = 72 / 25.4;

    qreal width = 0;
    qreal height = 0;
    QMarginsF margins;

    bool boundedWidth() const { return width != unbounded; }
    bool boundedHeight() const { return height != unbounded; }
};
