#pragma once

#include <QFrame>
#include <QList>

#include <functional>

#include "core/login/Account.h"

class AnimatedClipRect;
class AnimatedIconButton;
class MyText;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The side menu of the tab pages, sliding in from the start side: the theme switch, the
// logged-in account and the other accounts of the device with switching and adding, the
// entries to the settings, help and contact pages, the credit line, the version history
// and the update check. It runs its holder's callback after the theme or the account was
// changed from it; the holder opens the database again and reloads.
class AppDrawer : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 304;
    static constexpr int kOpenMs = 200;  // the account list; it closes in 500 ms

    explicit AppDrawer(std::function<void()> callback, QWidget* parent = nullptr);

    // A new side menu over the current page.
    static AppDrawer* open(std::function<void()> callback);
    // Makes `account` the logged-in account: the year and currency caches of the account
    // left are forgotten, its database closed, and the new one's folders, database and
    // tables prepared. False when that database could not be prepared.
    static bool startLogin(const Account& account);

    AnimatedIconButton* themeButton() const { return theme_; }
    QAbstractButton* profileButton() const { return profile_; }
    QAbstractButton* accountBlock() const { return block_; }
    QAbstractButton* accountsToggle() const { return toggle_; }
    bool accountsOpen() const { return accountsOpen_; }
    AnimatedClipRect* accountList() const { return accounts_; }
    QList<QAbstractButton*> accountRows() const;
    QAbstractButton* addAccountButton() const { return add_; }
    MyText* storeNameText() const { return storeName_; }
    MyText* userNameText() const { return userName_; }
    QLabel* staffMark() const { return staff_; }
    QAbstractButton* versionButton() const { return version_; }
    QAbstractButton* updateButton() const { return update_; }

    QSize sizeHint() const override;

private:
    QWidget* header();
    QWidget* accountBlockRow();
    QWidget* buildAccountList();
    QWidget* entries();
    QWidget* credit();
    QWidget* foot();
    // Shows the state: the theme icon, the logged-in account, the other accounts.
    void redraw();
    void fillAccounts();
    void setAccountsOpen(bool open);
    void toggleTheme();
    void switchTo(const Account& account);
    void addAccount();
    void checkUpdate();
    // The menu closes first, so the page is not under it.
    void openPage(const std::function<QWidget*()>& make);

    std::function<void()> callback_;
    bool accountsOpen_ = false;
    AnimatedIconButton* theme_ = nullptr;
    QAbstractButton* profile_ = nullptr;
    QHBoxLayout* picture_ = nullptr;
    QAbstractButton* block_ = nullptr;
    QAbstractButton* toggle_ = nullptr;
    MyText* storeName_ = nullptr;
    MyText* userName_ = nullptr;
    QLabel* staff_ = nullptr;
    AnimatedClipRect* accounts_ = nullptr;
    QVBoxLayout* accountRows_ = nullptr;
    QAbstractButton* add_ = nullptr;
    QAbstractButton* version_ = nullptr;
    QAbstractButton* update_ = nullptr;
};
