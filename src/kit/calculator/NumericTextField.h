#pragma once

#include <QLineEdit>

// The calculator's display: read-only, and every change of its text is regrouped in
// threes with one point and at most two decimals; a second point is refused.
class NumericTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericTextField(QWidget* parent = nullptr);

    static QString reformat(const QString& text);

private:
    void onTextChanged(const QString& text);

    QString lastAccepted_;
    bool rewriting_ = false;
};
