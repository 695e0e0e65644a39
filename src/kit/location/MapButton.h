#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

// The round floating buttons over the map pages.
class MapButton {
public:
    static constexpr int side = 48;
    static QToolButton* make(const QIcon& icon, const QColor& ground, const QString& tooltip, const QString& key,
                             QWidget* parent);
};
