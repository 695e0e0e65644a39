#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class MyText;
class QToolButton;

struct MyTagOptions {
    std::function<void()> onTagPressed{};        // none: the chip cannot be tapped
    std::function<void()> onCloseIconPressed{};  // look 1
    std::function<void()> onTagLongPressed{};    // look 1
    QIcon icon{};                                 // before the label (look 1)
    QString icon_as_widget{};                     // a small text after the label, an emoji in practice (look 1)
    int type = 1;                                 // 1 outlined pill, 2 small filled label
    std::optional<QColor> bg_color{};             // look 2; none: MyColors::bg_gray()
    bool showCloseIcon = true;                    // look 1
    bool isSelected = false;                      // look 1
};

// The one tag chip: a label, a filter choice or a removable selection. Any other type
// than 1 or 2 shows nothing.
class MyTag : public QAbstractButton {
    Q_OBJECT
public:
    // The light ground, the border and press colour, and the strong blue of look 1.
    static inline const QColor light{0xf3, 0xf8, 0xfe};
    static inline const QColor border{0x9e, 0xbc, 0xff};
    static inline const QColor strong{0x31, 0x59, 0xe6};

    explicit MyTag(const QString& label, const MyTagOptions& options = {}, QWidget* parent = nullptr);

    const MyTagOptions& options() const { return options_; }
    bool tappable() const { return validType() && bool(options_.onTagPressed); }
    MyText* label() const { return label_; }          // nullptr for an empty label
    MyText* emoji() const { return emoji_; }          // nullptr without icon_as_widget
    QToolButton* closeIcon() const { return close_; } // nullptr without the close mark
    bool hasIcon() const { return hasIcon_; }
    QColor background() const;

    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool validType() const { return options_.type == 1 || options_.type == 2; }
    void buildOutlined(const QString& label);
    void buildSmall(const QString& label);

    MyTagOptions options_;
    MyText* label_ = nullptr;
    MyText* emoji_ = nullptr;
    QToolButton* close_ = nullptr;
    bool hasIcon_ = false;
    QTimer longPress_;
    bool longPressed_ = false;
};
