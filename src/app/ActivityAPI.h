#pragma once

#include <QString>

#include "app/ServerPage.h"

class MyText;

// The account's key to the programming interface as the maker's server keeps it, with the
// requests it may still send; the key can be copied and replaced by a new one. Only users
// with the interface right see it, and for others nothing is asked of the server.
class ActivityAPI : public ServerPage {
    Q_OBJECT
public:
    explicit ActivityAPI(QWidget* parent = nullptr);

    QString key() const { return key_; }
    qint64 requests() const { return requests_; }
    QString helpLink() const { return helpLink_; }

    // Asks first; "بله" replaces the key and reads again.
    void changeKey();

protected:
    bool denied() const override;
    void load() override;
    QWidget* content() override;

private:
    void resetKey();
    static void showMessage(const QJsonObject& reply);

    QString key_;
    qint64 requests_ = 0;
    QString helpLink_;
};
