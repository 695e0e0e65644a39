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
        // The chart paints on its viewport, within the painting of the window, which sends the
        // widgets below it their paint, showing and polishing (and a parent the word of its
        // polished child) as it goes. The end comes with the first other event: once that
        // painting is over, before anything the program handles next, whether it put that off
        // before the painting or during it.
        const QEvent::Type type = event->type();
        if (painted_ && type != QEvent::Paint && type != QEvent::Show && type != QEvent::Polish
            && type != QEvent::ChildPolished) {
            std::puts("figures drawn");
            std::fflush(stdout);
            std::_Exit(0);
        }
        if (type == QEvent::Paint && !ActivityCounter::this_week.isEmpty() && qobject_cast<SalesChart*>(watched->parent()) != nullptr)
            painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
};

void installProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FiguresProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
