/*
 * Sets up the top-level window: a white frame, centred on its screen, around the navigator, whose
 * first page is the splash. The page factories are filled in before the splash is built, so they
 * are in place from the first page on. While preventClose_ is set, a close request becomes a
 * question; the yes answer disposes of the database, clears the flag and closes again, and that
 * second request is accepted.
 */
#include "MainWindow.h"

#include <QCloseEvent>
#include <QPointer>
#include <QScreen>

#include "ActivityMain.h"
#include "ActivityPassword.h"
#include "EmptyPage.h"
#include "Splash.h"
#include "UI/KitIcons.h"
#include "UI/MyNavi.h"
#include "db/DB.h"
#include "string/S.h"
#include "tools/MyPopup.h"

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

    installPages();
    setCentralWidget(navi_);
    navi_->push(new Splash);
}

void MainWindow::installPages()
{
    NaviPages& pages = MyNavi::knownPages();
    // A factory set earlier wins: these defaults fill empty slots only, so pages registered before
    // the window is built are kept.
    if (!pages.main)
        pages.main = [] { return new ActivityMain(0); };
    // The account pages put their own start and login pages here once they exist.
    if (!pages.mustLogin)
        pages.mustLogin = [] { return new EmptyPage(S::login()); };
    if (!pages.login)
        pages.login = [] { return new EmptyPage(S::login()); };
    if (!Splash::passwordPage())
        Splash::passwordPage() = [](std::function<void()> onSuccess) {
            return new ActivityPassword(std::move(onSuccess), false);
        };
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
    // The QPointer turns null if the window is destroyed before the answer comes, so the handler
    // can still dispose of the database without touching a dead window.
    const QPointer<MainWindow> guard(this);
    MyPopup::dialogAlert(QStringLiteral("خروج"),
                         {.desc = QStringLiteral("آیا برای خروج از برنامه مطمئن هستید؟"),
                          .no = QStringLiteral("خیر"),
                          .no_work = [] {},
                          .title_icon = KitIcons::login(),
                          .yes = QStringLiteral("بله"),
                          .yes_work = [guard] {
                              DB::dispose();
                              if (guard == nullptr)
                                  return;
                              // With the flag still set, close() would come back through
                              // closeEvent() and ask again.
                              guard->setPreventClose(false);
                              guard->close();
                          }});
}
