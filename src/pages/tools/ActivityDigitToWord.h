#pragma once

#include "kit/Activity.h"

class MyBtn;
class MyEditText;
class MyText;

// The number-to-words tool: the words of whatever number is typed, with a copy button.
class ActivityDigitToWord : public Activity {
    Q_OBJECT
public:
    explicit ActivityDigitToWord(QWidget* parent = nullptr);

    MyEditText* field() const { return field_; }
    MyText* wordsText() const { return wordsText_; }
    MyBtn* copyButton() const { return copy_; }
    QString words() const { return words_; }

protected:
    void showEvent(QShowEvent* event) override;
    QWidget* frame() override;

private:
    void onChanged(const QString& text);

    QString words_;
    MyEditText* field_;
    MyText* wordsText_;
    MyBtn* copy_;
};
