#pragma once

#include <QFrame>
#include <QIcon>

class MyText;

// The short message at the bottom of the window: the icon, the text and a close button,
// gone by itself after a few seconds. One at a time.
class SnackBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 4000;

    SnackBar(const QString& text, const QIcon& icon, QWidget* parent = nullptr);

    // Shows one after the current event, replacing any shown; nothing before the window exists.
    static void showMessage(const QString& text, const QIcon& icon);
    // The message now shown, or nullptr.
    static SnackBar* current();

    QString text() const;
    QSize sizeHint() const override;

private:
    MyText* text_;
};
