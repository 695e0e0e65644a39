#pragma once

#include <QUrl>

struct LinkOpenerOptions {
    bool allowMailto = false;  // addresses found in a text the server wrote
};

// Opens a link that came from outside (the server's replies) with the system's opener,
// only when it is a web address (http or https with a host), or an e-mail address where
// allowed. Anything else opens nothing and the user is told.
class LinkOpener {
public:
    static bool isSafe(const QUrl& link, const LinkOpenerOptions& options = {});
    static bool open(const QUrl& link, const LinkOpenerOptions& options = {});
};
