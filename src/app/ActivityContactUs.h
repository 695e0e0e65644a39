#pragma once

#include <QString>
#include <QUrl>

#include "kit/Activity.h"

// The support page: first the way to the frequently asked questions and the help videos,
// then the five ways to reach support, whose addresses the maker's server gives.
class ActivityContactUs : public Activity {
    Q_OBJECT
public:
    explicit ActivityContactUs(QWidget* parent = nullptr);

    // The contact list dialog.
    void showContacts();
    // The link of a way to reach support from the server's value for its key.
    static QUrl linkOf(const QString& key, const QString& value);

protected:
    QWidget* frame() override;

private:
    void ask(const QString& key);
};
