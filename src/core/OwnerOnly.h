#pragma once

#include <QFileDevice>
#include <QString>

// Files and folders of the device's secrets and an account's data, kept from the
// machine's other users: files read and written by their owner alone, folders
// entered by their owner alone.
class OwnerOnly {
public:
    static constexpr QFileDevice::Permissions FILE_MODE =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions FOLDER_MODE =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    // Creates the folder and each missing parent as owner-only; folders already there
    // are left as they are. False when the folder is not there afterwards.
    static bool makePath(const QString& path);
    // Limits an existing file to its owner.
    static bool restrictFile(const QString& path);
};
