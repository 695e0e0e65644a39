/*
 * Builds one line of totals and wires its buttons to a shared callback, all in the constructor.
 * The key of the line decides the shape: none gives no buttons, a ranking gives only the list
 * button, and other keys give both. The two buttons call the same function with the same key and
 * differ only in the flag that asks for a file.
 */
#include "pages/report/TotalsRow.h"

#include <QHBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {

constexpr int kButton = 40;
constexpr int kIcon = 22;

QAbstractButton* button(const QIcon& icon, const QString& tip, std::function<void()> onTap)
{
    auto* b = new MyIconButtonSmall(std::move(onTap), icon);
    b->setToolTip(tip);
    b->setFixedWidth(kButton);
    return b;
}

} // namespace

TotalsRow::TotalsRow(const TotalsLine& line, int position, std::function<void(const QString& key, bool isExcel)> execute,
                     QWidget* parent)
    : QWidget(parent)
    , line_(line)
    , value_(new MyText(line.value, {.size = 14}))
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    MyColors::setBackground(this, position % 2 == 0 ? MyColors::bg_light() : MyColors::bg_gray());
    auto* title = new MyText(line.title, {.size = 14});
    title->setWordWrap(true);
    value_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(title, 1);
    row->addWidget(value_, 1);
    if (line.key.isEmpty()) {
        // Reserves two buttons and the gap between them: with a spacing of 6 that is 86. Both
        // button pointers stay null on this path, so callers have to check them.
        row->addSpacing(2 * kButton + row->spacing());
        return;
    }
    const QColor color = MyColors::color_primary();
    // Any key containing "most", in small letters, is taken as a ranking, which changes the list
    // icon and hides the download.
    const bool ranking = line.key.contains(QStringLiteral("most"));
    download_ = button(MyIcons::chevron_down(color, kIcon), QStringLiteral("دریافت فایل"),
                       [execute, key = line.key] { execute(key, true); });
    list_ = button(ranking ? MyIcons::show_chart(color, kIcon) : MyIcons::list(color, kIcon), QStringLiteral("نمایش لیست"),
                   [execute, key = line.key] { execute(key, false); });
    // A ranking has no file: its button keeps its place, so the values line up.
    QSizePolicy keepPlace = download_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    download_->setSizePolicy(keepPlace);
    download_->setVisible(!ranking);
    row->addWidget(download_);
    row->addWidget(list_);
}
