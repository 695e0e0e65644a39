#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class MyEditText;
class MyText;
class QToolButton;

struct MyNumberPickerOptions {
    bool always2Digit = false;         // 7 shows as 07
    QString hint{};                    // caption under the number; none when empty
    bool isHorizontal = false;         // a row instead of a column
    int step = 1;
    std::optional<QColor> textColor{}; // none: MyColors::text_black(); dialogs pass white
    bool typeable = false;             // the number in a box that takes digits
};

// A stepper for a whole number: up arrow, the number, an optional caption, down arrow.
// A tap steps once, a long press repeats, the wheel and (in the box) Up/Down step too.
// Every change goes to onChanged at once; a page that redraws passes the value back
// through setValue.
class MyNumberPicker : public QWidget {
    Q_OBJECT
public:
    MyNumberPicker(int value, int max, int min, std::function<void(int)> onChanged,
                   const MyNumberPickerOptions& options = {}, QWidget* parent = nullptr);

    int value() const { return value_; }
    // The page's new value and bounds; the box shows the value unless it already reads as it.
    void setValue(int value);
    void setMax(int max);

    // One step up: refused at or above the upper bound, else it may pass it once.
    void increase();
    // One step down: refused at or below the lower bound.
    void decrease();
    // Stops a running repeat.
    void cancelIncrease();
    QString getStringByStyle() const;

    MyEditText* box() const { return box_; }     // typeable only
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }
    bool repeating() const { return repeat_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QToolButton* makeArrow(const QIcon& icon, const QString& name);
    bool arrowEvent(int direction, QEvent* event);
    void stepBy(int direction);
    void changed();
    void typed(const QString& text);
    void syncBox();

    int value_;
    int max_;
    int min_;
    std::function<void(int)> onChanged_;
    MyNumberPickerOptions options_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    MyEditText* box_ = nullptr;
    MyText* number_ = nullptr;

    // The press on an arrow: where it began, its direction, and whether it became a
    // long press (its release then steps no more) or moved too far to count.
    QPoint pressAt_;
    int pressDirection_ = 0;
    bool longPress_ = false;
    bool pressCancelled_ = false;
    bool stopped_ = false;
    QTimer recognise_;
    QTimer delay_;
    QTimer repeat_;
};
