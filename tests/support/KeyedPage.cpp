/*
 * Builds a page that binds both keys to one counter and pushes itself on the window's stack. The
 * field takes the focus last, once the push has settled.
 */
#include "support/KeyedPage.h"

#include <QLineEdit>
#include <QShortcut>

#include "kit/MyNavi.h"
#include "kit/intents/Intents.h"
#include "support/TestWindow.h"

KeyedPage::KeyedPage(TestWindow& window)
    : field_(new QLineEdit(QStringLiteral("before"), this))
{
    Intents::bind(this, {.save = [this] { ++fired; }});
    auto* windowWide = new QShortcut(QKeySequence(Qt::Key_F5), this);
    windowWide->setContext(Qt::WindowShortcut);
    connect(windowWide, &QShortcut::activated, this, [this] { ++fired; });
    window.navi()->push(this);
    TestWindow::settle();
    field_->setFocus();
}
