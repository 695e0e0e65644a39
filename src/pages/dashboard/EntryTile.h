#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

struct EntryTileOptions {
    QColor fill;                  // the tile's ground
    std::optional<QColor> edge{}; // a bar along the right edge
    std::function<void()> onTap{};
};

// A rounded tile of the dashboard's lists block that runs its action on a tap anywhere
// on it; the caller lays out what it shows.
class EntryTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kEdgeWidth = 4;

    explicit EntryTile(const EntryTileOptions& options, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EntryTileOptions options_;
};
