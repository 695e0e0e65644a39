#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches what the program hands the system's link opener (web, e-mail and other schemes)
// for its own lifetime, so that tests see what would open and nothing opens.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    OpenedLinks();
    ~OpenedLinks() override;

    const QList<QUrl>& links() const { return links_; }

public Q_SLOTS:
    void open(const QUrl& link);

private:
    QList<QUrl> links_;
};
