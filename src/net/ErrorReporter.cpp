#include "net/ErrorReporter.h"

#include <QRegularExpression>
#include <QStringList>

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

QStringList secrets()
{
    QStringList values = {Login::getLoginPassword(), Login::getToken(),
                          IntroPass::get()};
    for (const Account& account : Login::getAccountsArray())
        values << account.pass << account.token;
    // Very short values would blank out ordinary words and digits of the report.
    values.removeIf([](const QString& value) { return value.size() < 4; });
    values.removeDuplicates();
    // Longest first, so a secret that contains another is hidden whole.
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return values;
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
    for (const QString& secret : secrets())
        out.replace(secret, kHidden);
    static const QRegularExpression fields(
        QStringLiteral(R"(((?:pass(?:word)?|token|intro_pass)\s*["']?\s*[=:]\s*["']?)([^\s&"',;]+))"),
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
