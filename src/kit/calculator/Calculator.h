#pragma once

#include <QFrame>
#include <functional>
#include <optional>

class NumericTextField;
class QLabel;
class QLineEdit;

// A four-function calculator over an amount field: strictly left to right, one pending
// operation, a percent key. "ثبت" writes the shown result back into the field.
class Calculator : public QFrame {
    Q_OBJECT
public:
    Calculator(QLineEdit& field, std::function<void()> onSubmit, QWidget* parent = nullptr);

    // Opens the calculator as a dialog over the current page.
    static void open(QLineEdit& field, std::function<void()> onSubmit);

    // One key by its label: "0"-"9", "00", "000", ".", "+", "-", "x", "/", "%", "C",
    // "DEL", "=", "ثبت".
    void press(const QString& key);

    QString display() const;
    QString expression() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void digit(const QString& key);
    void operation(const QString& key);
    void equals();
    void percent();
    void clear();
    void submit();
    void applyPending();
    double displayValue() const;
    void setDisplay(const QString& text);
    static QString formatResult(double value);
    QWidget* keypad();

    QLineEdit& field_;
    std::function<void()> onSubmit_;
    QLabel* expression_ = nullptr;
    NumericTextField* display_ = nullptr;

    std::optional<double> first_;
    std::optional<double> second_;
    QString pending_ = QStringLiteral("none");
    QString lastOperator_ = QStringLiteral("none");
    bool newNumber_ = false;
    bool operatorLast_ = false;
    bool operatorSinceDigit_ = false;
};
