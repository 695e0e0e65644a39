#pragma once

#include <QObject>

class QWidget;

// The look of the toolkit widgets that no control of ours draws: scroll bars (thin, no
// arrows; a light handle on the dark dialogs and sheets, one that follows the theme on
// pages) and tooltips (the dialogs' dark box). Each such widget is styled on its own as
// it is shown, so the rest of the program keeps the plain style and its palettes.
class AppStyle : public QObject {
    Q_OBJECT
public:
    // Styles from now on, and restyles what exists with the colours of the theme now.
    static void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void style(QWidget* widget);
};
