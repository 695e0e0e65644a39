#pragma once

#include "kit/Activity.h"

class MyEditText;
struct HttpReply;

// Signs a user into an account of the maker's server and makes it the logged-in account
// of the device: by user name and password, or by a code the server sends to a mobile
// number, which ends in the same login with what the server gives for that number.
// Nothing is stored before the server accepts; every refusal keeps what was typed.
class ActivityLogin : public Activity {
    Q_OBJECT
public:
    explicit ActivityLogin(QWidget* parent = nullptr);

    MyEditText* userNameField() const { return userName_; }
    MyEditText* passwordField() const { return password_; }

    void login();
    void removeAllSessions();
    void sendVerifyCodeToMobile(const QString& mobile);
    void sendCodeToServerForCheck(const QString& mobile, const QString& code);

protected:
    // The form, or the try-again view when the last login found no connection.
    QWidget* frame() override;

private:
    void signIn();
    void onSignIn(const HttpReply& reply, const QString& userName, const QString& password);
    void onCodeSent(const HttpReply& reply, const QString& mobile);
    void onCodeChecked(const HttpReply& reply);
    void useAccount(const QString& userName, const QString& password);

    bool tryAgain_ = false;
    MyEditText* userName_;
    MyEditText* password_;
};
