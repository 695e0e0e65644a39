#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

#include "pages/dashboard/ActivityCounter.h"
#include "pages/dashboard/SalesChart.h"

// Linked beside the program's own main: once a chart of the dashboard's figures has been
// painted, says so on the standard output and ends the process at once, so that a run of
// the program lasts from its start to its first figures.
namespace {

class FiguresProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The chart paints on its viewport; the end waits for the paint to finish, and goes
        // before anything the program put off until after it.
        if (event->type() == QEvent::Paint && !ActivityCounter::this_week.isEmpty()
            && qobject_cast<SalesChart*>(watched->parent()) != nullptr)
            QMetaObject::invokeMethod(
                parent(),
                [] {
                    std::puts("figures drawn");
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return false;
    }
};

void installProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FiguresProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
