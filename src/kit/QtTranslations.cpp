#include "kit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>

#include <cstring>

namespace {

// The texts of Qt's dialogs that the system's Persian catalogue leaves in English.
class MissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        struct Text {
            const char* context;
            const char* source;
            const char16_t* persian;
        };
        static constexpr Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", u"پوشه"},
            {"QAbstractFileIconProvider", "Drive", u"درایو"},
            {"QPrintSettingsOutput", "Pages", u"صفحات"},
            {"QPrintSettingsOutput", "Double Sided Printing", u"چاپ دورو"},
            {"QPrintSettingsOutput", "Off", u"غیرفعال"},
            {"QPrintSettingsOutput", "Long side binding", u"صحافی از ضلع بلند"},
            {"QPrintSettingsOutput", "Short side binding", u"صحافی از ضلع کوتاه"},
            {"QPrintSettingsOutput",
             "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
             "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             u"صفحه ها یا بازه ها را با کاما از هم جدا کنید. هر بازه دو عدد است با خط تیره میان آن ها. "
             u"برای مثال 3,5-7,9 صفحه های 3، 5، 6، 7 و 9 را چاپ میکند."},
        };
        for (const Text& text : texts) {
            if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, source) == 0)
                return QString::fromUtf16(text.persian);
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool QtTranslations::install()
{
    // Qt's dialogs write their numbers in the default locale (a print dialog's copies).
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    // Live as long as the application, which the translators must outlast.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning() << "QtTranslations: qtbase_fa not found in" << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        delete translator;
        return false;
    }
    // Installed last, it is asked first, and answers only for its own few texts.
    return QCoreApplication::installTranslator(translator)
           && QCoreApplication::installTranslator(new MissingTexts(QCoreApplication::instance()));
}
