#pragma once

#include <QFrame>
#include <functional>

class MyText;

struct MyTextViewOptions {
    QString label{};                 // the field's caption
    QWidget* prefix = nullptr;       // before the value, as a rule an icon; the view takes it
    QWidget* suffix = nullptr;       // after the value, as a rule a small button; the view takes it
    std::function<void()> onTap{};   // none: the field does not react to taps
};

// A read-only labelled field: the caption floats above the value (or stands in its place
// while the value is empty) in a grey rounded box. With onTap a tap anywhere on the box,
// or Enter and Space once it has the focus, runs it.
class MyTextView : public QFrame {
    Q_OBJECT
public:
    explicit MyTextView(const QString& text, const MyTextViewOptions& options = {}, QWidget* parent = nullptr);

    MyText* valueText() const { return value_; }
    MyText* captionText() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF boxRect() const;

    std::function<void()> onTap_;
    MyText* caption_ = nullptr;  // the floating caption; none while the value is empty
    MyText* value_;
    bool pressed_ = false;
};
