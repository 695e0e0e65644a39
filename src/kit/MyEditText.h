#pragma once

#include <QColor>
#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

#include "kit/TextEditValue.h"

class QAbstractButton;
class QPlainTextEdit;
class QTextDocument;
class QTimer;
class QToolButton;

struct MyEditTextOptions {
    std::function<void()> afterCalculate{};
    bool alwaysShowClearBtn = true;
    bool autoFocus = true;
    bool bold = false;
    qreal borderRadius = 8;
    std::optional<QColor> border_color_unfoucse{};  // none: MyColors::hint()
    qreal fontSize = 15;
    int horizontalPadding = 16;
    bool isCard = false;
    bool isDateView = false;   // taps only, left to right
    bool isOnlyNum = false;
    bool isPrice = false;      // grouped amount, calculator button
    QString key{};             // object name
    QString labelText{};
    QList<QAbstractButton*> left_icons{};  // the page's buttons; the field takes them over
    int margin = 8;
    int max_lenght = 100;      // amounts: 0 means 15
    int max_line = 1;          // more than 1: multi-line
    std::function<void(const QString&)> onChanged{};
    std::function<void()> onEditingComplete{};
    std::function<void(const QString&)> onSubmitted{};  // none: Enter moves to the next field
    std::function<void()> onTap{};
    bool passText = false;
    QWidget* prefixIconAsWidget = nullptr;  // wins over prefixIconData
    QIcon prefixIconData{};
    bool readOnly = false;
    bool required = false;     // a red star after the label
    bool showCalculator = true;
    std::optional<QColor> textColor{};  // none: MyColors::text_black()
    QWidget* widget = nullptr; // framed instead of a text input
};

// The one text-entry control: a frame whose label floats into its top edge, an icon
// before the text, and a row of small buttons at the end (the page's own, the
// calculator for amounts, clear). Amount, card and digits-only modes rewrite what is
// typed through their input formatters. An edit the field cannot take, or cuts to its
// limit, is told in a short line under the frame that leaves the keyboard where it is.
// The text is read like any QLineEdit's.
class MyEditText : public QLineEdit {
    Q_OBJECT
public:
    explicit MyEditText(const QString& text = {}, const MyEditTextOptions& options = {}, QWidget* parent = nullptr);

    const MyEditTextOptions& options() const { return options_; }
    // A caption that follows the page's state (a unit typed elsewhere).
    void setLabelText(const QString& label);
    // Multi-line fields edit here; their text is kept as this field's text.
    QPlainTextEdit* multiLine() const { return multiLine_; }

    // The line under the frame, empty when none is shown.
    const QString& notice() const { return notice_; }
    // Where the field draws its caption (running past the field where the field is narrower
    // than it) and the line under the frame (as high as its wrapped lines), in its own
    // coordinates; empty when there is none.
    QRectF captionRect() const;
    QRectF noticeRect() const;

    bool clearShown() const { return clearShown_; }
    bool buttonsCollapsed() const;
    QToolButton* clearButton() const { return clear_; }
    QToolButton* calculatorButton() const { return calculator_; }
    QToolButton* moreButton() const { return more_; }

    // The formatters of the field's modes on one edit, in the order card, amount, digits,
    // then the length limit.
    TextEditValue format(const TextEditValue& oldValue, const TextEditValue& newValue) const;

    // The calculator button's action: starts empty when the field reads as 0.
    void openCalculator();
    void clearText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onEdited();
    void onTextChanged();
    void updateClearShown();
    void layoutChildren();
    std::pair<int, int> textSpan(int left) const;
    QList<QAbstractButton*> rowButtons() const;
    QToolButton* makeIconButton(const QIcon& icon, const QString& name);
    QRectF frameRect() const;
    bool floating() const;
    bool focused() const;
    QColor accent() const;
    int effectiveMaxLength() const;
    void showNotice(const QString& text);
    void setNotice(const QString& text);
    int noticeWidth() const;
    int noticeHeight() const;
    QFont noticeFont() const;
    void setCaption(QTextDocument& caption) const;
    QRectF captionPlace(const QSizeF& size) const;

    MyEditTextOptions options_;
    TextEditValue last_;
    QString previousText_;
    bool clearShown_ = false;
    bool formatting_ = false;
    QToolButton* calculator_ = nullptr;
    QToolButton* clear_ = nullptr;
    QToolButton* more_ = nullptr;
    QPlainTextEdit* multiLine_ = nullptr;
    QPointer<QWidget> prefix_;
    QString notice_;
    QTimer* noticeTimer_ = nullptr;
};
