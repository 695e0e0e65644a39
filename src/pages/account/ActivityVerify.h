#pragma once

#include <QString>

#include <functional>

#include "kit/Activity.h"

class MyPinField;
class QTimer;
struct HttpReply;

// Proves to the server that the owner of the logged-in account holds its mobile number:
// the server sends a code to the number, the user types it here. A countdown says when a
// new code may be asked for. The page writes nothing on the device.
class ActivityVerify : public Activity {
    Q_OBJECT
public:
    explicit ActivityVerify(QWidget* parent = nullptr);

    // The message for a number that is not a mobile number.
    static void mobileNumberIncorrect();

    void getMobileNumAddCode();
    void startTimer();
    void initTryAgain();
    void sendCodeToServer();

    MyPinField* codeField() const { return code_; }
    int remaining() const { return remaining_; }
    // The remaining time as the page shows it: seconds, " : ", minutes, two digits each.
    QString countdown() const;

protected:
    // Staff accounts have no number of their own to prove.
    bool denied() const override;
    // Asks the server to send a code.
    void load() override;
    QWidget* frame() override;

private:
    QWidget* form();
    void onCode(const HttpReply& reply);
    void onChecked(const HttpReply& reply);
    void closeThen(const std::function<void()>& tell);

    QString mobile_;
    int remaining_ = 0;
    bool codeSent_ = false;
    bool tryAgain_ = false;
    QTimer* timer_ = nullptr;
    MyPinField* code_;
};
