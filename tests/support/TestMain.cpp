#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/DataLayer.h"
#include "kit/AppFonts.h"
#include "kit/AppStyle.h"
#include "kit/QtTranslations.h"
#include "support/TestServer.h"

int main(int argc, char** argv)
{
    // Widgets are tested without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test may reach a real user's data, even one that forgets its own fixture.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("FENDREL_HOME"))
        qputenv("FENDREL_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    DataLayer::install();
    // Runs started by seeded writes end at the connectivity check, never on a real host.
    if (qEnvironmentVariableIsEmpty("FENDREL_SERVER"))
        qputenv("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    AppFonts::install();
    // Qt's own dialogs speak Persian, as the application has them.
    QtTranslations::install();
    // The Persian catalogue would turn the whole application right to left; the pages set
    // their own direction, and the tests keep the application's default as they always had.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // The look the application gives itself at start, so pages are tested (and pictured) as shown.
    AppStyle::apply();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
