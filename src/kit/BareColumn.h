#pragma once

class QVBoxLayout;
class QWidget;

// The column a page or frame is built in: it fills its owner from edge to edge, its parts
// touching, so whatever it holds brings its own margins.
class BareColumn {
public:
    static QVBoxLayout* fill(QWidget* owner);
};
