/*
 * Sets the application-wide direction, translations, fonts and data layer once at construction,
 * then catches exceptions that leave event handlers and rebuilds the global look on request.
 * build() starts from the current palette and replaces three roles in it, so it can be repeated
 * without the changes adding up.
 */
#include "app/MyApp.h"

#include <QWidget>

#include <exception>

#include "data/DataLayer.h"
#include "kit/AppFonts.h"
#include "kit/AppStyle.h"
#include "net/ErrorReporter.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"
#include "kit/QtTranslations.h"

MyApp::MyApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Fendrel"));
    setLayoutDirection(Qt::RightToLeft);
    QtTranslations::install();
    AppFonts::install();
    DataLayer::install();
}

bool MyApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorReporter::report(QString::fromUtf8(error.what()), {});
    } catch (...) {
        ErrorReporter::report(QStringLiteral("unknown error"), {});
    }
    // An event whose handler threw counts as not handled, and the event loop goes on with the next
    // one.
    return false;
}

void MyApp::build()
{
    // Every family the preferences name is drawn with the shipped face.
    QApplication::setFont(DisplayPrefs::font(14, QFont::Normal));
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, MyColors::color_primary());
    palette.setColor(QPalette::PlaceholderText, MyColors::color_attention());
    palette.setColor(QPalette::Base, MyColors::bg_white());
    QApplication::setPalette(palette);
    AppStyle::apply();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}

void MyApp::isLightTheme(bool)
{
    build();
}
