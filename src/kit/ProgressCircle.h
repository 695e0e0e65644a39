#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <optional>

struct ProgressCircleOptions {
    std::optional<QColor> color{};  // none: MyColors::color_attention()
    qreal stroke = 2;
};

// An endless spinning arc; it turns while events run.
class ProgressCircle : public QWidget {
    Q_OBJECT
public:
    explicit ProgressCircle(int side = 36, QWidget* parent = nullptr, const ProgressCircleOptions& options = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int angle_ = 0;
    ProgressCircleOptions options_;
};
