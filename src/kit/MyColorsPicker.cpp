// MyColors' colour dialog, apart from the colours: the controls it is made of take their colours from them.
#include "kit/MyColors.h"

#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/PopupBox.h"
#include "kit/color_picker/ColorPicker.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int kPickerWidth = 300;
} // namespace

void MyColors::color_picker(const QColor& color, std::function<void(const QString&)> onPicked)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr) {
        qWarning("color_picker: no window to show the dialog in");
        return;
    }
    // A colour whose whole ARGB value is 0, such as the transparent colour, starts the dialog on
    // 0xFF3F51B5, so the picker never opens on an invisible colour.
    const QColor start = color.rgba() == 0 ? QColor::fromRgb(0xFF3F51B5) : color;
    // Held in shared ownership because this function returns before the user acts. The picker
    // overwrites the value and the button reads it, so pressing the button without touching the
    // picker reports the start colour.
    auto current = std::make_shared<QColor>(start);

    QWidget* title = MyPopup::titleRow(MyIcons::palette(color_primary_dark(), 15), QStringLiteral("رنگ مورد نظر را انتخاب کنید."), 10, 14);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(10);
    auto* picker = new ColorPicker([current](const QColor& c) { *current = c; }, start, Picker::paletteSaturation);
    picker->setFixedWidth(kPickerWidth);
    layout->addWidget(picker, 0, Qt::AlignHCenter);

    auto* box = new PopupBox(title, content);
    // Turns null when the box is destroyed. A strong pointer is not possible here, since the
    // button that captures it lives inside that same box.
    const QPointer<PopupBox> guard(box);
    layout->addWidget(new MyBtn(
        [guard, current, onPicked = std::move(onPicked)] {
            // Both the box and the navigator are checked at the click.
            if (guard != nullptr && MyNavi::navi() != nullptr)
                MyNavi::navi()->closeDialog(guard);
            if (onPicked)
                onPicked(colorToText(*current));
        },
        QStringLiteral("انتخاب رنگ"), MyBtnOptions{.key = QStringLiteral("color_picker_ok"), .type = 3}));
    navi->showDialog(box, {.dismissible = true});
}
