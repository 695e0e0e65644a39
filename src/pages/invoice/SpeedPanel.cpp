/*
 * Shows the product shortcuts as a grid of tiles under a fixed bar with a close and an edit
 * button. The constructor reads the product ids from the setting through products() and makes one
 * tile for each, and a tap passes the id to options.onTap. valueOf() writes the text format that
 * products() reads. The tiles are built once, so a changed setting shows up only in a newly built
 * panel.
 */
#include "pages/invoice/SpeedPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Settings.h"
#include "data/product/Product.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {

// The object name identifies the button in the widget tree, and the tip explains a button that has
// only an icon.
QToolButton* barButton(const QIcon& icon, const QString& tip, const QString& name, std::function<void()> action)
{
    auto* button = new MyIconButtonSmall(std::move(action), icon);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

} // namespace

SpeedPanel::SpeedPanel(const SpeedPanelOptions& options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("speedPanel"));
    MyColors::setBackground(this, MyColors::bg_light());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar(options));

    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(2, 2, 2, 100);
    cells->setSpacing(2);
    // At least one column is kept, because the cell positions below divide by this number.
    const int columns = std::max(1, options.columns);
    const QList<qint64> ids = products();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = ids[i];
        // The callback is copied into the tile, since options is a reference that may be gone by
        // the time of a tap.
        const std::function<void(qint64)> onTap = options.onTap;
        auto* tile = new MyBtn([onTap, id] { if (onTap) onTap(id); }, Product::getName(id),
                               {.key = QStringLiteral("speedTile"), .text_size = 10, .type = 5});
        // The width hint is ignored so that a long product name cannot widen its column. The equal
        // column stretches below then share out the width.
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        cells->addWidget(tile, int(i / columns), int(i % columns));
        tiles_.append(tile);
    }
    for (int c = 0; c < columns; ++c)
        cells->setColumnStretch(c, 1);
    // The first row after the tiles takes the spare height and keeps the tiles packed at the top.
    // With 7 products in 3 columns, (7 + 2) / 3 = 3: the tiles fill rows 0 to 2 and row 3
    // stretches. With no products it is row 0.
    cells->setRowStretch(int((ids.size() + columns - 1) / columns), 1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(grid);
    // The grid scrolls and takes the remaining height, while the bar above it stays in place.
    column->addWidget(scroll, 1);
}

QWidget* SpeedPanel::bar(const SpeedPanelOptions& options)
{
    auto* bar = new QWidget;
    MyColors::setBackground(bar, MyColors::green());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(barButton(MyIcons::close(MyColors::text_always_white(), 20), QStringLiteral("مخفی کردن لیست دسترسی سریع کالا"),
                             QStringLiteral("speedPanelClose"), options.onClose));
    auto* title = new MyText(QStringLiteral("دسترسی سریع به کالاها"), {.color = MyColors::text_always_white(), .size = 12});
    title->setToolTip(QStringLiteral("برای استفاده از این بخش کافیست کالاهای پرفروش را در این لیست اضافه کنید.\n"
                                     "سپس در زمان فروش اگر روی کالا کلیک کنید بصورت خودکار به لیست فروش\n"
                                     "اضافه خواهد شد. "));
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(barButton(MyIcons::edit(MyColors::text_always_white(), 20), QStringLiteral("ویرایش کالاهای لیست دسترسی سریع"),
                             QStringLiteral("speedPanelEdit"), options.onEdit));
    return bar;
}

QList<qint64> SpeedPanel::products()
{
    QList<qint64> ids;
    for (const QString& piece : Settings::getString(SETTING, QString()).split(u'#')) {
        const qint64 id = Test::tInt(piece);
        // Existence is checked on each reading, because the setting holds bare ids and does not
        // follow the products themselves.
        if (id > 0 && Product::isExist(id))
            ids.append(id);
    }
    return ids;
}

QString SpeedPanel::valueOf(const QStringList& keys)
{
    QString value;
    // remove() edits in place, so it works on a copy of the constant key. The keys "product12" and
    // "product7" give "#12#7", and an empty list gives an empty text.
    for (const QString& key : keys)
        value += u'#' + QString(key).remove(QStringLiteral("product"));
    return value;
}
