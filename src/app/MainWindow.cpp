/*
 * Builds the application window around the page stack, shows the splash page first and turns close
 * requests into a question. The splash's started signal sets preventClose_; from then on
 * closeEvent() ignores the request and asks, until the yes answer clears the flag and closes
 * again.
 */
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QPointer>
#include <QScreen>

#include "app/AppPages.h"
#include "core/S.h"
#include "app/Splash.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "data/AccountData.h"
#include "kit/MyPopup.h"

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , navi_(new MyNavi)
{
    setWindowTitle(S::app_name());
    setMinimumSize(minimalSize);
    resize(initialSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    AppPages::install();
    setCentralWidget(navi_);
    auto* splash = new Splash;
    // Connected before the push, since started is emitted only once, at the splash's first
    // showing; a later connection could miss it, and the window would then close without asking.
    connect(splash, &Splash::started, this, [this] { setPreventClose(true); });
    navi_->push(splash);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!preventClose_) {
        event->accept();
        return;
    }
    event->ignore();
    confirmClose();
}

void MainWindow::confirmClose()
{
    const QPointer<MainWindow> guard(this);
    MyPopup::dialogAlert(QStringLiteral("خروج"),
                         {.desc = QStringLiteral("آیا برای خروج از برنامه مطمئن هستید؟"),
                          .no = QStringLiteral("خیر"),
                          .no_work = [] {},
                          .title_icon = MyIcons::login(),
                          .yes = QStringLiteral("بله"),
                          .yes_work = [guard] {
                              AccountData::close();
                              if (guard == nullptr)
                                  return;
                              // Cleared before close(), which comes back through closeEvent() and
                              // would otherwise ask again.
                              guard->setPreventClose(false);
                              guard->close();
                          }});
}
