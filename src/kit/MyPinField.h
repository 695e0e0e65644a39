#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QVariantAnimation;

struct MyPinFieldOptions {
    int cellSize = 60;
    bool hidden = true;  // false: the cells show what is typed (a code sent by text message)
};

// A PIN entry of a fixed number of box-shaped cells. What is typed is hidden unless asked
// otherwise: each filled cell shows "*". Keys go to an inner line edit, so typing, pasting
// and Backspace behave as in any field; the cells only draw its text.
class MyPinField : public QWidget {
    Q_OBJECT
public:
    static constexpr int cellRadius = 5;
    static constexpr int cellGap = 10;
    static constexpr int fadeMs = 300;

    explicit MyPinField(int length = 4, const MyPinFieldOptions& options = {}, QWidget* parent = nullptr);

    QString text() const;
    void clear();
    int length() const { return length_; }
    // The cells as the reader sees them: "*" (or the character, when shown) for a filled
    // cell, empty otherwise.
    QStringList shownCells() const;
    // Shakes the field sideways to say the PIN was wrong.
    void shake();
    bool isShaking() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void textChanged(const QString& text);
    // The last cell has just been filled.
    void completed(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void onEdited(const QString& text);
    QString shownCell(int index) const;

    int length_;
    MyPinFieldOptions options_;
    QLineEdit* input_;
    QVariantAnimation* fade_;
    QVariantAnimation* shake_;
    int fadingCell_ = -1;
    qreal fadeLevel_ = 1.0;
    int shakeOffset_ = 0;
};
