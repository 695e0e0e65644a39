/*
 * Makes the text, buttons and content column of a dialog, and closes its box through the
 * navigator.
 */
#include "kit/PopupParts.h"

#include <QVBoxLayout>

#include "core/Test.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"

namespace PopupParts {

MyText* whiteText(const QString& text, qreal size, bool bold)
{
    return new MyText(text, MyTextOptions{.bold = bold, .color = MyColors::text_always_white(), .size = size});
}

MyBtn* dialogButton(const QString& caption, std::function<void()> action)
{
    return new MyBtn(std::move(action), Test::bold(caption), MyBtnOptions{.text_size = 14, .type = 3});
}

void closeBox(const QPointer<PopupBox>& box)
{
    // The pointer turns null when the box is deleted, so a late call does nothing.
    if (box != nullptr && MyNavi::navi() != nullptr)
        MyNavi::navi()->closeDialog(box);
}

QWidget* column(QVBoxLayout*& layout)
{
    auto* content = new QWidget;
    // content owns the layout; content itself has no parent until the caller places it.
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return content;
}

} // namespace PopupParts
