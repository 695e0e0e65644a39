#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class MyText;

struct MyCheckBoxOptions {
    std::optional<QString> title{};       // none: the box alone
    bool enabled = true;
    bool bold = false;
    std::optional<QColor> color{};        // checked fill, outline and caption
    std::optional<QColor> checkColor{};   // the tick; none: MyColors::bg_white()
};

// The one check box, with its caption after the box. A tap on the box or on the
// caption flips the value here, so it shows even when the owner ignores the change.
class MyCheckBox : public QWidget {
    Q_OBJECT
public:
    MyCheckBox(bool value, std::function<void(bool)> onChanged, const MyCheckBoxOptions& options = {},
               QWidget* parent = nullptr);

    bool value() const { return value_; }
    // The owner's rebuild with another value; onChanged does not run.
    void setValue(bool value);
    void toggle();
    MyText* caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool value_;
    std::function<void(bool)> onChanged_;
    MyCheckBoxOptions options_;
    QWidget* box_ = nullptr;
    MyText* caption_ = nullptr;
};
