#pragma once

#include <functional>

#include "kit/Activity.h"

class MyBtn;
class MyPinField;
class MyText;

// Asks for the start password before an action runs. At start-up it shows no cancel
// button, so the program goes no further until the right PIN is typed.
class ActivityPassword : public Activity {
    Q_OBJECT
public:
    static constexpr int maxWidth = 330;

    ActivityPassword(std::function<void()> action, bool showCancel, QWidget* parent = nullptr);

    // Puts the page in front of the action when a start password is set (whatever
    // "request_intro_pass" says); otherwise runs the action at once.
    static void requestPass(std::function<void()> action);

    MyPinField* pinField() const { return pin_; }
    MyText* errorLine() const { return error_; }
    MyBtn* cancelButton() const { return cancel_; }

protected:
    QWidget* frame() override;
    void showEvent(QShowEvent* event) override;

private:
    void onTyped();
    void onCompleted(const QString& pin);
    void setWrong(bool wrong);

    std::function<void()> action_;
    bool wrongPin_ = false;
    MyPinField* pin_;
    MyText* error_;
    MyBtn* cancel_ = nullptr;
};
