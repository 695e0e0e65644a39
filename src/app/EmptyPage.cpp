/*
 * Shows a title bar above empty space; frame() picks one of two bars, depending on whether
 * openMenu_ holds a function.
 */
#include "app/EmptyPage.h"

#include <QVBoxLayout>

#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"

EmptyPage::EmptyPage(const QString& title, std::function<void()> openMenu, QWidget* parent)
    : Activity(parent)
    , title_(title)
    , openMenu_(std::move(openMenu))
{
    MyColors::setBackground(this, MyColors::bg_light());
    // frame() reads title_ and openMenu_, so both are set before this call.
    refresh();
}

QWidget* EmptyPage::frame()
{
    auto* page = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(page);
    layout->addWidget(new MyAppBar(openMenu_ ? MyAppBarOptions{.openMenu = openMenu_, .title = title_, .type = 0}
                                             : MyAppBarOptions{.desc = title_, .type = 1}));
    layout->addStretch(1);
    return page;
}
