#pragma once

#include <QString>

// One device's data root (its preferences, login state and account folders), for tests in
// which several devices of one account take turns in the same process.
class DeviceHome {
public:
    explicit DeviceHome(QString path)
        : path_(std::move(path))
    {
    }

    // Makes this the program's device: the work of the previous one is waited for, its
    // database closed and its cached year and currency forgotten; the preferences follow
    // the data root on their next read.
    void use() const;
    const QString& path() const { return path_; }

private:
    QString path_;
};
