#pragma once

#include <QString>

// A setting fixed when the program is built, which the environment variable of the same
// name overrides at run time (as FENDREL_SERVER overrides the maker's server).
class BuildSetting {
public:
    static QString value(const char* name, const char* builtIn);
    // The same without any trailing "/", for a base address that paths are appended to.
    static QString base(const char* name, const char* builtIn);
};
