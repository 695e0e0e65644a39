#include "app/EmptyPage.h"

#include <QVBoxLayout>

#include "kit/MyText.h"
#include "kit/MyColors.h"

namespace {

QWidget* titleBar(const QString& title)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("emptyPageBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, MyColors::color_primary());
    bar->setPalette(palette);
    bar->setFixedHeight(56);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(new MyText(title, {.bold = true, .color = MyColors::text_always_white(), .size = 16}));
    layout->addStretch(1);
    return bar;
}

} // namespace

EmptyPage::EmptyPage(const QString& title, QWidget* parent)
    : Activity(parent)
    , title_(title)
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, MyColors::bg_light());
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleBar(title));
    layout->addStretch(1);
}
