#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class MyBtn;

struct SpeedPanelOptions {
    int columns = 1;
    std::function<void(qint64 productId)> onTap{};
    std::function<void()> onClose{};
    std::function<void()> onEdit{};
};

// The quick panel of the buy/sell page: a green bar over a grid of the products the
// account chose (the setting `speed_panel_products`), each a tile a tap adds to the lines.
class SpeedPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString SETTING = QStringLiteral("speed_panel_products");

    explicit SpeedPanel(const SpeedPanelOptions& options, QWidget* parent = nullptr);

    // The products of the setting in stored order, duplicates kept; pieces that are no
    // positive number or name no live product are left out.
    static QList<qint64> products();
    // The setting's text for the picker's keys: "#" and each key without "product".
    static QString valueOf(const QStringList& keys);

    const QList<MyBtn*>& tiles() const { return tiles_; }

private:
    QWidget* bar(const SpeedPanelOptions& options);

    QList<MyBtn*> tiles_;
};
