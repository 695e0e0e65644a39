/*
 * Builds small parts for the picker pages and keeps a floating button in place. floatAtBottom puts
 * an event filter on the button's page and places the button at once; later page events lead
 * through that filter back to placeAtBottom. The button needs its parent before that call, as
 * without one nothing is installed or moved.
 */
#include "pages/pickers/PickerParts.h"

#include <QEvent>
#include <QHBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"

namespace {

constexpr int kBottomMargin = 16;

// Places its button again whenever the button's page is resized or takes a new child: a
// drawing added to the page would stand over the button.
class BottomFloat : public QObject {
public:
    // The button owns the filter, so both go together and button_ does not outlive its target.
    explicit BottomFloat(QWidget* button)
        : QObject(button)
        , button_(button)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
            PickerParts::placeAtBottom(button_);
        // False lets the page still handle the event itself.
        return false;
    }

private:
    QWidget* button_;
};

} // namespace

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
    // A 120 by 40 button on a 400 by 600 page lands at x (400 - 120) / 2 = 140, y 600 - 40 - 16 =
    // 544.
    const QSize size = button->sizeHint();
    button->setGeometry((page->width() - size.width()) / 2, page->height() - size.height() - kBottomMargin, size.width(),
                        size.height());
    button->raise();
}

void PickerParts::floatAtBottom(QWidget* button)
{
    if (QWidget* page = button->parentWidget())
        page->installEventFilter(new BottomFloat(button));
    placeAtBottom(button);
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
    // The caller's pointer is set to the control inside the strip, so it is valid as long as the
    // strip lives.
    choice = new MySegmented({{QStringLiteral("همه"), -1}, {QStringLiteral("محصولات"), 1}, {QStringLiteral("مواد اولیه"), 0}}, value,
                             std::move(onChanged));
    row->addWidget(choice, 1);
    return strip;
}
