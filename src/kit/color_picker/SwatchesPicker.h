#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <functional>

// The swatches view: every colour of the fixed swatch table as a circle in a grid of
// four columns that scrolls; a tap hands that colour, its alpha included, to onChanged.
class SwatchesPicker : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    explicit SwatchesPicker(std::function<void(const QColor&)> onChanged, QWidget* parent = nullptr);

    // The 304 colours of the Material palette (2014), built on first use.
    static const QList<QColor>& swatches();

    void itemClick(const QColor& color);
    // The cell of a swatch in viewport coordinates.
    QRect cellRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int cellSize() const;
    int visualColumn(int column) const;
    int indexAt(QPoint point) const;
    void updateScrollRange();

    std::function<void(const QColor&)> onChanged_;
    int pressed_ = -1;
};
