#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Catches the files and links the program hands to other programs while it lives, so a
// test sees them and nothing is started.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(const QStringList& schemes = {QStringLiteral("file")});
    ~OpenedUrls() override;

    const QList<QUrl>& urls() const { return urls_; }

public Q_SLOTS:
    void open(const QUrl& url) { urls_.append(url); }

private:
    QStringList schemes_;
    QList<QUrl> urls_;
};
