#include "net/ErrorReporter.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "core/login/Login.h"
#include "core/prefs/IntroPass.h"
#include "core/prefs/MyPreferences.h"
#include "core/Common.h"
#include "net/CustomHttpClient.h"

namespace {

const QString kPrefName = QStringLiteral("exeption");
const QString kHidden = QStringLiteral("***");

bool sending = false;
bool sendAgain = false;

// A secret as it stands in a percent-encoded request or link, with either case of hex
// digits and "+" or "%20" for a blank.
QStringList percentForms(const QString& secret)
{
    const QString upper = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    QString lower = upper;
    static const QRegularExpression escape(QStringLiteral("%[0-9A-F]{2}"));
    for (const QRegularExpressionMatch& match : escape.globalMatch(upper))
        lower.replace(match.capturedStart(), 3, match.captured().toLower());
    return {upper, lower, QString(upper).replace(QStringLiteral("%20"), QStringLiteral("+")),
            QString(lower).replace(QStringLiteral("%20"), QStringLiteral("+"))};
}

// Every form in which the device's secrets can reach a report: as they are, inside a
// JSON string (the saved accounts), percent-encoded. Longest first, so a secret that
// contains another is hidden whole.
QStringList secretForms()
{
    QStringList values = {Login::getLoginPassword(), Login::getToken(),
                          IntroPass::get()};
    for (const Account& account : Login::getAccountsArray())
        values << account.pass << account.token;
    QStringList forms;
    for (const QString& value : values) {
        if (value.isEmpty())
            continue;
        forms << value << Account::jsonText(value) << percentForms(value);
    }
    forms.removeDuplicates();
    std::sort(forms.begin(), forms.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return forms;
}

// A short secret (a PIN of a few digits) is hidden only where it stands alone, so that
// the same digits inside a number or a word of the report stay readable.
void hide(QString& text, const QString& form)
{
    constexpr qsizetype kShort = 4;
    if (form.size() >= kShort) {
        text.replace(form, kHidden);
        return;
    }
    const QRegularExpression alone(QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])")
                                       .arg(QRegularExpression::escape(form)));
    text.replace(alone, kHidden);
}

void finished(const QString& posted, int status)
{
    // A newer report stored while this one travelled stays for the next post.
    if (status == 200 && MyPreferences::getString(kPrefName) == posted)
        MyPreferences::setString(kPrefName, QString());
    sending = false;
    if (std::exchange(sendAgain, false))
        ErrorReporter::sendExeption();
}

} // namespace

QString ErrorReporter::compose(const QString& description, const QString& stack)
{
    return description + QStringLiteral("\n\n and stack = ") + stack;
}

QString ErrorReporter::escape(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return out;
}

QString ErrorReporter::scrub(const QString& text)
{
    QString out = text;
    for (const QString& form : secretForms())
        hide(out, form);
    // Fields of other secrets: name=value, "name": "value" with its escapes, 'name': 'value'.
    static const QRegularExpression fields(
        QStringLiteral(R"(((?:pass(?:word)?|token|intro_pass)\s*["']?\s*[=:]\s*)("(?:[^"\\]|\\.)*"?|'(?:[^'\\]|\\.)*'?|[^\s&"',;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(fields, QStringLiteral("\\1") + kHidden);
    return out;
}

void ErrorReporter::report(const QString& description, const QString& stack) noexcept
{
    try {
        const QString text = scrub(compose(description, stack));
        MyPreferences::setString(kPrefName, text);
        sendExeption();
        qWarning().noquote() << "Uncaught error:" << text;
    } catch (...) {
        // The handler of errors must never raise one itself.
    }
}

void ErrorReporter::sendExeption()
{
    if (sending) {
        sendAgain = true;
        return;
    }
    const QString stored = MyPreferences::getString(kPrefName);
    const QString error = escape(scrub(stored));
    if (error.isEmpty())
        return;
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("exeption"));
    fields.set(QStringLiteral("username"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    fields.set(QStringLiteral("error"), error);
    sending = true;
    CustomHttpClient::createCustomClient()->post(QStringLiteral("/app/velmora/actions.php"), fields,
                                                 [stored](const HttpReply& reply) { finished(stored, reply.statusCode); });
}

bool ErrorReporter::isSending()
{
    return sending;
}
