#include "kit/MyScaffold.h"

#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kit/MyAppBar.h"
#include "kit/MyNavi.h"
#include "kit/MyColors.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"

namespace {

const QString kSimpleTitle = QStringLiteral("تبدیل رقم به متن");

void closePage(QWidget* context)
{
    if (context != nullptr && MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(context);
}

// The frame's ground: right to left on the light background, taking the focus when
// the page opens so that its keys work at once.
QWidget* frameWidget(QWidget* context)
{
    auto* frame = new QWidget;
    frame->setLayoutDirection(Qt::RightToLeft);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, MyColors::bg_light());
    frame->setPalette(palette);
    frame->setFocusPolicy(Qt::StrongFocus);
    if (context != nullptr && context->focusProxy() == nullptr)
        context->setFocusProxy(frame);
    return frame;
}

QScrollArea* verticalScroll(QWidget* body)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    return scroll;
}

} // namespace

QWidget* MyScaffold::getSimpleUi(const QList<QWidget*>& children, QWidget* context)
{
    QWidget* frame = frameWidget(context);
    const QPointer<QWidget> page(context);
    // The bar closes the page it is put on, as Escape does.
    auto* bar = new MyAppBar({.desc = kSimpleTitle,
                              .onClose = [page] { closePage(page); },
                              .type = 1,
                              .descStyle = MyTextOptions{.color = MyColors::text_always_white(), .height = 0.0}});

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addSpacing(30);
    for (QWidget* child : children) {
        if (child != nullptr)
            column->addWidget(child);
    }
    column->addStretch(1);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(verticalScroll(body), 1);

    Intents::bindKey(frame, ExitIntent::keys(), [page] { closePage(page); });
    return frame;
}
