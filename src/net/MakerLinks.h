#pragma once

#include <QUrl>

// The maker's addresses outside its server: build settings, each overridable at run time
// by the environment variable of the same name.
class MakerLinks {
public:
    // The maker's web site (FENDREL_MAKER_SITE).
    static QUrl makerSite();
};
