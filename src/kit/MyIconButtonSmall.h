#pragma once

#include <QIcon>
#include <QToolButton>
#include <functional>

// The small icon-only button, as a rule the "more" button of a list row.
class MyIconButtonSmall : public QToolButton {
    Q_OBJECT
public:
    // Without an icon it shows the vertical three-dot "more" glyph.
    explicit MyIconButtonSmall(std::function<void()> onTap, const QIcon& icon = {}, QWidget* parent = nullptr);
};
