#include "pages/pickers/PickerParts.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "core/Common.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/list/MemoryListModel.h"
#include "kit/list/MyList.h"

namespace {
constexpr int kBottomMargin = 16;
}

QAbstractButton* PickerParts::barButton(const QIcon& icon, const QString& toolTip, const QString& name,
                                        std::function<void()> action)
{
    auto* button = new MyIconButtonSmall(std::move(action), icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    button->setObjectName(name);
    return button;
}

void PickerParts::placeAtBottom(QWidget* button)
{
    const QWidget* page = button->parentWidget();
    if (page == nullptr)
        return;
    const QSize size = button->sizeHint();
    button->setGeometry((page->width() - size.width()) / 2, page->height() - size.height() - kBottomMargin, size.width(),
                        size.height());
    button->raise();
}

QStackedWidget* PickerParts::listOrEmpty(QObject* owner, std::function<QWidget*(int index)> buildRow, MemoryListModel*& model,
                                         MyList*& view)
{
    auto* body = new QStackedWidget;
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    model = new MemoryListModel(owner);
    view = new MyList(model, [buildRow = std::move(buildRow)](QWidget*, int index) { return buildRow(index); });
    body->addWidget(view);
    body->addWidget(Common::emptyUi());
    return body;
}

QWidget* PickerParts::kindStrip(int value, std::function<void(int)> onChanged, MySegmented*& choice)
{
    auto* strip = new QWidget;
    MyColors::setBackground(strip, MyColors::bg_white());
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 6);
    auto* caption = new MyText(QStringLiteral("نمایش : "), {.height = 0});
    caption->setWordWrap(false);
    row->addWidget(caption);
    choice = new MySegmented({{QStringLiteral("همه"), -1}, {QStringLiteral("محصولات"), 1}, {QStringLiteral("مواد اولیه"), 0}}, value,
                             std::move(onChanged));
    row->addWidget(choice, 1);
    return strip;
}
