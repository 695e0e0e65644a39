#pragma once

#include <QPointer>
#include <QString>

#include "kit/Activity.h"

class MyImageView;
struct HttpReply;

// The logged-in account as the server knows it: store name, user name, mobile number and
// whether it is verified, whether it is a staff account. Leads to editing the account,
// verifying the number, the active sessions and logging out.
class ActivityViewAccount : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewAccount(QWidget* parent = nullptr);

    void getAccountInfo();
    void openBottomSheet();

protected:
    // The picture from the server, and the account the first time.
    void load() override;
    QWidget* frame() override;

private:
    QWidget* view();
    QWidget* mobileButton();
    void onMobileButton();
    void onAccount(const HttpReply& reply);
    void openEditor(bool readAgain);
    static void logout();

    QString storeName_;
    QString mobile_;
    QString shopCode_;
    bool mobileValid_ = false;
    bool loaded_ = false;
    bool tryAgain_ = false;
    QPointer<MyImageView> picture_;
};
