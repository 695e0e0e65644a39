#pragma once

#include <QString>

struct DraftTexts {
    QString debit;
    QString buy;
    QString sell;
    QString pay;
    QString recive;
    QString trackingCode;
    QString extensionName;
};

// The user's own wording of the text messages sent to persons, kept as account
// settings under the logged-in user name so they follow the account through the
// sync. An unset or empty template falls back on the built-in text.
class DraftMessages {
public:
    static QString getSellDraft();
    static bool setSellDraft(const QString& text);
    static QString getBuyDraft();
    static bool setBuyDraft(const QString& text);
    static QString getReciveDraft();
    static bool setReciveDraft(const QString& text);
    static QString getPayDraft();
    static bool setPayDraft(const QString& text);
    static QString getDebitDraft();
    static bool setDebitDraft(const QString& text);
    // Every "#" in it stands for the tracking code.
    static QString getTrackingCodeDraft();
    static bool setTrackingCodeDraft(const QString& text);

    // Whether messages start with the person's name and the extension word.
    static bool getInsertPersonName();
    static void setInsertPersonName(bool value);
    static QString getExtensionName();
    static bool setExtensionName(const QString& text);

    // The seven texts as typed (an empty one reads as its default), in one commit: all of
    // them land or none. False when they did not.
    static bool save(const DraftTexts& texts);

private:
    static QString key(const QString& suffix);
};
