#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>

#include "kit/ProgressCircle.h"

// A vertically scrolling body with the pull-to-refresh gesture: dragging the body down
// past its top with the mouse, or turning the wheel up while it is at the top, starts the
// refresh; the indicator turns until the refresh calls the `done` it was handed (safe to
// call after the area is gone, and more than once: only the first call of the current
// pull counts). Pulls while it turns are ignored.
class RefreshArea : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kPullDistance = 80;
    using Refresh = std::function<void(std::function<void()> done)>;

    explicit RefreshArea(Refresh onPull, QWidget* parent = nullptr);

    bool isRefreshing() const { return indicator_ != nullptr; }
    // The gesture's effect, as if the body had been pulled.
    void pull();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool atTop() const;
    void placeIndicator();
    void finish();

    Refresh onPull_;
    std::optional<int> pullStart_;  // where a drag that began at the top was pressed
    QPointer<ProgressCircle> indicator_;
    int pulls_ = 0;  // tells a late done of an earlier pull from the current one's
};
