#pragma once

#include <QList>
#include <QStringList>

// Catches the files the program hands to the share sheet while it lives, one list per
// share, so a test sees them and nothing opens.
class SharedFiles {
public:
    SharedFiles();
    ~SharedFiles();
    SharedFiles(const SharedFiles&) = delete;
    SharedFiles& operator=(const SharedFiles&) = delete;

    const QList<QStringList>& shares() const { return shares_; }

private:
    QList<QStringList> shares_;
};
