/*
 * Builds a fixed-size round tool button whose look comes from a style sheet filled in with the
 * caller's ground colour.
 */
#include "kit/location/MapButton.h"

#include <QToolButton>

QToolButton* MapButton::make(const QIcon& icon, const QColor& ground, const QString& tooltip, const QString& key,
                             QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(key);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    // A radius of half the side, 24 px for 48, turns the square into a circle. While pressed the
    // ground is darkened by a factor of 1.15.
    button->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:%2px;}"
                                         "QToolButton:pressed{background:%3;}")
                              .arg(ground.name(), QString::number(side / 2), ground.darker(115).name()));
    return button;
}
