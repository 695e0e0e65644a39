#pragma once

#include <functional>

class QString;

// Steps the login and sign-up pages share once the server has accepted an account.
class LoginSteps {
public:
    // Ends a guest login ("Quest") first, then runs `next`.
    static void endGuestLogin(std::function<void()> next);
    // Makes or upgrades the folders and database of the account now logged in.
    static void openAccount();
    // An owner's account setting `user_name`, when it is still empty.
    static void keepUserName(const QString& userName);
    // The server's own text for the user (`massage_to_show`), when there is one.
    static void showMassage(const QString& massageToShow);
};
