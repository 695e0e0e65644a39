#pragma once

#include <QString>

// The user's own wording of the text messages sent to persons, kept as account
// settings under the logged-in user name so they follow the account through the
// sync. An unset or empty template falls back on the built-in text.
class DraftMessages {
public:
    static QString getSellDraft();
    static void setSellDraft(const QString& text);
    static QString getBuyDraft();
    static void setBuyDraft(const QString& text);
    static QString getReciveDraft();
    static void setReciveDraft(const QString& text);
    static QString getPayDraft();
    static void setPayDraft(const QString& text);
    static QString getDebitDraft();
    static void setDebitDraft(const QString& text);
    // Every "#" in it stands for the tracking code.
    static QString getTrackingCodeDraft();
    static void setTrackingCodeDraft(const QString& text);

    // Whether messages start with the person's name and the extension word.
    static bool getInsertPersonName();
    static void setInsertPersonName(bool value);
    static QString getExtensionName();
    static void setExtensionName(const QString& text);

private:
    static QString key(const QString& suffix);
};
