#include "app/EmptyPage.h"

#include <QVBoxLayout>

#include "kit/MyAppBar.h"
#include "kit/MyColors.h"

EmptyPage::EmptyPage(const QString& title, std::function<void()> openMenu, QWidget* parent)
    : Activity(parent)
    , title_(title)
{
    setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(this, MyColors::bg_light());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool tab = bool(openMenu);
    layout->addWidget(new MyAppBar(tab ? MyAppBarOptions{.openMenu = std::move(openMenu), .title = title, .type = 0}
                                       : MyAppBarOptions{.desc = title, .type = 1}));
    layout->addStretch(1);
}
