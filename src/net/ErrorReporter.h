#pragma once

#include <QString>

// Keeps the latest uncaught error of the interface in the preference "exeption" and
// posts it to the server, which clears it on a 200 reply. Passwords and tokens of the
// device never leave in a report. While a post is on its way further errors only
// replace the stored text: one more post then carries the latest report.
class ErrorReporter {
public:
    // The handler for one error: store, post without waiting, print. Never fails.
    static void report(const QString& description, const QString& stack) noexcept;

    // Posts the stored report; nothing when there is none. Returns at once.
    static void sendExeption();

    // The stored form: description, "\n\n and stack = ", stack.
    static QString compose(const QString& description, const QString& stack);
    // The escapes the server expects, in its order: ' " tab CR LF.
    static QString escape(const QString& text);
    // Replaces the device's secrets (password, token, start password, saved accounts'
    // passwords) and password/token fields written as name=value or "name":"value".
    static QString scrub(const QString& text);

    // Whether a post is on its way (tests wait on it).
    static bool isSending();
};
