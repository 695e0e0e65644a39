/*
 * Builds the widgets that show a product's category: a row of tag chips, a pill with group and
 * subgroup, or both in a column. The chips and the pill come back as null when there is nothing to
 * show, so their callers must test the result, while getGroupTagsWidget puts an empty text in
 * place of a null. Where clicks are enabled, a tap writes the shared product list filter and opens
 * a new main page on its product tab.
 */
#include "data/product/ProductCategory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/product/Product.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/TintedIcon.h"

namespace {

// Half of this, 13, is the corner radius, which rounds the pill's ends fully.
constexpr int kPillHeight = 26;

// The product tab of a new main page, listing what the filters now let through.
void showFilteredProducts(const ProductListFilter& filter)
{
    // Set before the page is made, so the new page can already read it. The filter changes even
    // when there is no main page to open.
    ProductCategory::productListFilter() = filter;
    if (const auto& main = MyNavi::knownPages().main)
        Common::openActivity(main(NaviPages::Products));
}

// A name inside the group pill; a flat button when it has something to do.
QWidget* pillName(const QString& name, const QColor& color, std::function<void()> onTap)
{
    auto* text = new MyText(name, {.align = Qt::AlignCenter, .color = color, .height = 0, .size = 11});
    text->setWordWrap(false);
    if (!onTap)
        return text;
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("pill_name"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;padding:0 4px;}"));
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(4, 0, 4, 0);
    text->setParent(button);
    // The text covers the button, so it must let the mouse through for clicked to fire.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text);
    // A push button takes its size hint from its own caption, which is empty here, not from the
    // inner layout. The 8 covers the two side margins of 4, so a text 50 wide gives 58.
    button->setMinimumWidth(text->sizeHint().width() + 8);
    QObject::connect(button, &QPushButton::clicked, button, std::move(onTap));
    return button;
}

} // namespace

QWidget* ProductCategory::getTagsWidget(const QList<qint64>& tags, const ProductTagsOptions& options)
{
    if (tags.isEmpty())
        return nullptr;
    QList<QWidget*> chips;
    for (const qint64 id : tags) {
        MyTagOptions chip{.icon_as_widget = getEmoji(id), .showCloseIcon = options.showCloseIcon, .isSelected = true};
        // The callback is copied into the chip, as the options may be gone by the time it is
        // tapped, and it may be empty.
        chip.onCloseIconPressed = [onCloseTag = options.onCloseTag, id] {
            if (onCloseTag)
                onCloseTag(id);
        };
        // A tag tap starts from a fresh filter with this tag alone, so a group chosen before is
        // dropped.
        if (options.clickable)
            chip.onTagPressed = [id] { showFilteredProducts({.selected_tags = QList<qint64>{id}}); };
        chips.append(new MyTag(getName(id), chip));
    }
    return MyWrap::row(chips);
}

QWidget* ProductCategory::getGroupWidget(qint64 groupId, qint64 subGroupId, const ProductGroupOptions& options)
{
    if (groupId == 0 && subGroupId == 0)
        return nullptr;
    const QColor background = options.bg_color.value_or(MyColors::bg_gray());
    // Follows the background, so the names stay readable on a colour given in the options.
    const QColor foreground = MyColors::isColorDark(background) ? MyColors::text_always_white() : MyColors::text_always_black();

    auto* pill = new QWidget;
    pill->setObjectName(QStringLiteral("group_pill"));
    pill->setLayoutDirection(Qt::RightToLeft);
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setFixedHeight(kPillHeight);
    // The selector names the pill alone, so its background and radius do not spread to the child
    // widgets.
    pill->setStyleSheet(QStringLiteral("#group_pill{background:%1;border-radius:%2px;}")
                            .arg(background.name(QColor::HexArgb))
                            .arg(kPillHeight / 2));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(2);
    if (!options.icon.isNull()) {
        auto* icon = new MyIconButtonSmall(options.onIconClick, QIcon(TintedIcon::pixmap(options.icon, foreground, 16)), pill);
        icon->setIconSize(QSize(16, 16));
        row->addWidget(icon);
    }
    std::function<void()> onGroup;
    std::function<void()> onSubGroup;
    if (options.group_clickable) {
        // Starts from the current filter, so its other settings, such as chosen tags, survive. The
        // subgroup is cleared because it may belong to another group. The subgroup action below
        // builds a fresh filter instead.
        onGroup = [groupId] {
            ProductListFilter filter = productListFilter();
            filter.group = groupId;
            filter.subGroup = 0;
            showFilteredProducts(filter);
        };
        onSubGroup = [groupId, subGroupId] { showFilteredProducts({.group = groupId, .subGroup = subGroupId}); };
    }
    row->addWidget(pillName(getName(groupId), foreground, onGroup));
    auto* chevron = new QLabel(pill);
    chevron->setPixmap(MyIcons::chevron_left(foreground, 12).pixmap(12, 12));
    row->addWidget(chevron);
    // With subgroup 0 the chevron stays and an empty name follows it.
    row->addWidget(pillName(subGroupId == 0 ? QString() : getName(subGroupId), foreground, onSubGroup));
    return pill;
}

QWidget* ProductCategory::getGroupTagsWidget(qint64 groupId, qint64 subGroupId, const QList<qint64>& tags)
{
    const auto orEmpty = [](QWidget* widget) -> QWidget* { return widget ? widget : new MyText(QString()); };
    // Without a positive identifier there is no pill, and the tags are returned without the
    // column.
    if (groupId < 1 && subGroupId < 1)
        return orEmpty(getTagsWidget(tags));
    auto* column = new QWidget;
    column->setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(orEmpty(getGroupWidget(groupId, subGroupId)), 0, Qt::AlignLeading);
    layout->addWidget(orEmpty(getTagsWidget(tags)));
    return column;
}
