// The field's dialog, apart from the field: the picker in it works on the field.
#include "kit/MyDateView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <memory>

#include "kit/DateTimePicker.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"

namespace {

QWidget* titleRow(const QString& title)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(MyIcons::calendar(MyColors::color_attention(), 20).pixmap(20, 20));
    layout->addWidget(icon);
    layout->addWidget(new MyText(title, {.bold = true, .color = MyColors::text_always_white(), .size = 13}), 1);
    return row;
}

} // namespace

void MyDateView::openPopup()
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return;
    // A dismissed dialog leaves the field as it was: the text, and the numbers and
    // calendar that the next opening starts from.
    const DateTimeParts before = parts_;
    const int codeBefore = getDateType();
    auto confirmed = std::make_shared<bool>(false);
    auto shown = std::make_shared<QPointer<PopupBox>>();
    auto* picker = new DateTimePicker(*this, [this, shown, confirmed] {
        *confirmed = true;
        select();
        if (*shown != nullptr && MyNavi::navi() != nullptr)
            MyNavi::navi()->closeDialog(*shown);
    });
    auto* box = new PopupBox(titleRow(options_.onlyDate ? QStringLiteral("انتخاب تاریخ")
                                                        : QStringLiteral("انتخاب تاریخ و ساعت")),
                             picker);
    *shown = box;
    const QPointer<MyDateView> self(this);
    navi->showDialog(box, {.dismissible = true, .onClosed = [self, before, codeBefore, confirmed] {
                               if (*confirmed || self == nullptr)
                                   return;
                               self->parts_ = before;
                               self->setDateType(codeBefore);
                           }});
}
