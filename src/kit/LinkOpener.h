#pragma once

#include <QUrl>

#include <functional>

struct LinkOpenerOptions {
    bool allowMailto = false;  // addresses found in a text the server wrote
    // A link to a file: where no program opens the link, its message also offers to save
    // the file this way.
    std::function<void()> saveFile{};
};

// Opens a link that came from outside (the server's replies) with the system's opener,
// only when it is a web address (http or https with a host), or an e-mail address where
// allowed. Anything else opens nothing and the user is told. A link no program opens (no
// browser on the system) is shown in a message with a button that copies it.
class LinkOpener {
public:
    static bool isSafe(const QUrl& link, const LinkOpenerOptions& options = {});
    static bool open(const QUrl& link, const LinkOpenerOptions& options = {});

private:
    static void showUnopened(const QUrl& link, const LinkOpenerOptions& options);
};
