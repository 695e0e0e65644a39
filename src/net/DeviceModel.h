#pragma once

#include <QString>

// The device model text sent with every server request.
class DeviceModel {
public:
    // Empty until load() has run.
    static QString text();
    // Reads the computer name, the cores and the memory, then sets the text.
    static void load();
    // "Windows <name> -  core:<cores>- ram:<megabytes>" (the spacing is what the server expects).
    static QString format(const QString& computerName, int cores, qint64 ramMegabytes);
};
