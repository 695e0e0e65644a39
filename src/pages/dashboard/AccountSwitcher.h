#pragma once

#include <QComboBox>
#include <QList>
#include <QPointer>

#include <functional>

class Account;

// The account switcher in the dashboard's bar: a drop-down valued by user name, one entry
// per saved account (newest first) and a last entry "0" that offers to add an account.
// Closed, it shows the logged-in account. A choice goes to onChosen; the switcher itself
// keeps showing the logged-in account until it is filled again.
class AccountSwitcher : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kStoreNameMax = 30;
    static inline const QString kAddValue = QStringLiteral("0");

    explicit AccountSwitcher(std::function<void(const QString& value)> onChosen, QWidget* parent = nullptr);

    // The entries; without `others` only the logged-in account and "0".
    void fill(const QList<Account>& accounts, bool others);
    QString valueAt(int index) const;

    // One entry: for "0" the add text, else the store name (cut after 30 characters) above
    // the user name, with the staff mark on the logged-in account of a staff login.
    static QWidget* entryView(const QString& userName, const QString& storeName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The list opens as wide as its widest entry, within the window: a short account name
    // makes a narrow drop-down, under which "افزودن حساب کاربری" would be cut.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrent();
    // The open list's view of each entry.
    void makeList();

    std::function<void(const QString&)> onChosen_;
    QPointer<QWidget> current_;
    bool listed_ = false;
};
