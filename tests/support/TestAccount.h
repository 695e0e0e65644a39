#pragma once

#include <QString>

#include "support/TempHome.h"

// A temp FENDREL_HOME with fresh device preferences and an account logged in through
// the real login operations, as the login page leaves it.
class TestAccount : public TempHome {
public:
    struct Options {
        QString userName = QStringLiteral("testuser");
        QString password = QStringLiteral("testpass");
        QString storeName = QStringLiteral("فروشگاه آزمایشی");
        QString shopCode = QStringLiteral("1001");
        QString token = QStringLiteral("test-token");
        bool isMarketer = false;
    };

    // Writes the login state and puts the account first among the saved accounts.
    static void logIn(const Options& options);
    static void logIn() { logIn(Options{}); }

protected:
    void SetUp() override;
    QString userName() const { return QStringLiteral("testuser"); }
};
