/*
 * Sets up an 800 by 600 window around a page stack with one root page, and drains the event queue
 * after showing it and again on destruction.
 */
#include "support/TestWindow.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "app/AppPages.h"
#include "kit/Activity.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"

TestWindow::TestWindow()
    : navi_(new MyNavi)
    , root_(new Activity)
{
    AppPages::install();
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navi_);
    window_.resize(800, 600);
    navi_->push(root_);
    window_.show();
    window_.activateWindow();
    settle();
}

TestWindow::~TestWindow()
{
    // The shared overlay must not outlive the window it was shown in.
    Waiting::shared().hide();
    settle();
}

void TestWindow::settle()
{
    QCoreApplication::processEvents();
    // Outside an event loop processEvents() leaves deleteLater() objects alive, so their deletion
    // is sent here; the last pass handles events those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
