#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QStringList>

#include <functional>

// A card of the print centre, 150 wide: an icon, the title in bold and two short lines;
// a tap anywhere on it runs its action. Its text is the title.
class PrintCentreTile : public QAbstractButton {
    Q_OBJECT
public:
    PrintCentreTile(const QIcon& icon, const QString& title, const QStringList& lines, std::function<void()> onTap,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
