#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <functional>
#include <optional>

class MyText;
class QLabel;

struct MyBtnOptions {
    QIcon icon{};
    QString key{};                       // object name, lets tests and pages find the button
    std::optional<QColor> text_color{};  // types 4, 5, 6; none: MyColors::text_black()
    qreal text_size = 14;
    int type = 1;
};

// The one button control; `type` picks the look by role:
// 1 neutral (default), 2 primary, 3 main action and dialog buttons, 4 outlined,
// 5 filled entry to a sub-page, 6 flat text. Any other type shows nothing.
class MyBtn : public QAbstractButton {
    Q_OBJECT
public:
    MyBtn(std::function<void()> action, const QString& caption, const MyBtnOptions& options = {},
          QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;
    int type() const { return options_.type; }
    MyText* captionText() const { return caption_; }

    // An unknown type stays hidden whatever its owner asks.
    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter on a focused button presses it, not the dialog's default action.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool validType() const { return options_.type >= 1 && options_.type <= 6; }
    QColor foreground() const;
    QColor background() const;

    std::function<void()> action_;
    MyBtnOptions options_;
    MyText* caption_ = nullptr;
    QLabel* icon_ = nullptr;
};
