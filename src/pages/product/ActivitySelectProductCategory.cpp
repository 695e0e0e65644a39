/*
 * Shows the product groups with their sub-groups, and the tags, and hands the chosen group,
 * sub-group and tags to a callback. load fills arrayAll_ and tags_ and drops a choice that no
 * longer exists; frame then builds the whole page from these members. A tap on a sub-group changes
 * only the pair group_ and subGroup_ and draws again, while the tags live in a list shared with
 * the tag selector, from which apply collects the selected ones. Outside select mode the page also
 * offers buttons to create and edit groups.
 */
#include "pages/product/ActivitySelectProductCategory.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/product/ProductCategory.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/tag_selector/MyTagSelector.h"
#include "pages/product/ProductUi.h"

namespace {

using Category = ProductCategory;
const QColor kChosen(0x31, 0x59, 0xe6);

// One sub-group's line: the two shades by turns, the chosen one in the strong blue.
QPushButton* subGroupLine(const QString& name, bool odd, bool chosen, std::function<void()> onTap)
{
    // The chosen colour takes precedence over the alternating shades.
    const QColor ground = chosen ? kChosen : (odd ? MyColors::bg_light() : MyColors::bg_white());
    const QColor ink = chosen ? MyColors::text_always_white() : MyColors::text_black();
    auto* line = new QPushButton;
    line->setObjectName(QStringLiteral("subGroup"));
    line->setCheckable(true);
    line->setChecked(chosen);
    line->setCursor(Qt::PointingHandCursor);
    line->setMinimumHeight(40);
    line->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:6px;}").arg(ground.name()));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(16, 0, 16, 0);
    auto* text = new MyText(name, {.color = ink, .height = 0, .size = 14});
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text);
    // The button has no text of its own, only a label laid over it, so assistive tools need the
    // name set here.
    line->setAccessibleName(name);
    // A checkable button flips its state before clicked is emitted, so the handler first puts it
    // back. onTap comes last because it has the page drawn again, which may replace this very
    // button.
    QObject::connect(line, &QPushButton::clicked, line, [line, chosen, onTap = std::move(onTap)] {
        line->setChecked(chosen);  // the page draws the new choice
        onTap();
    });
    return line;
}

} // namespace

ActivitySelectProductCategory::ActivitySelectProductCategory(Callback callback, qint64 group, qint64 subGroup,
                                                             bool selectMode,
                                                             const QList<qint64>& selected_tags,
                                                             QWidget* parent)
    : Activity(parent)
    , callback_(std::move(callback))
    , group_(group)
    , subGroup_(subGroup)
    , selectMode_(selectMode)
    , selectedTags_(selected_tags)
    , tags_(std::make_shared<QList<Tags>>())
{
    refresh();
}

void ActivitySelectProductCategory::load()
{
    // The list is emptied and refilled in place, not replaced, because the tag selector is given
    // the same shared pointer. Each tag's selected state comes from selectedTags_, so any ticks
    // made since the page opened are lost in a load.
    tags_->clear();
    for (const ProductCategory_i& tag : Category::ofType(Category::TAG))
        tags_->append({.id = tag.ID, .name = tag.NAME, .selected = selectedTags_.contains(tag.ID), .emoji = tag.EMOJI});

    arrayAll_.clear();
    for (const ProductCategory_i& row : Category::ofType(Category::GROUP)) {
        Struct_Main group{.id = row.ID, .name = row.NAME};
        for (const ProductCategory_i& sub : Category::subGroupsOf(row.ID))
            group.subs.append({.id = sub.ID, .name = sub.NAME});
        arrayAll_.append(group);
    }

    // A choice whose group or sub-group is gone is dropped whole.
    if (group_ > 0 && !Category::isLiveOfType(group_, Category::GROUP)) {
        group_ = 0;
        subGroup_ = 0;
    }
    // Group 4 with a vanished sub-group 9 becomes 0 and 0, although group 4 still exists. Group 4
    // with sub-group 0 is kept, as there is no sub-group to check.
    if (subGroup_ > 0 && !Category::isLiveOfType(subGroup_, Category::SUB_GROUP)) {
        group_ = 0;
        subGroup_ = 0;
    }
}

// A second tap on the chosen sub-group clears the choice. From group 4 and sub-group 9, tapping 9
// gives 0 and 0, while tapping 12 in group 5 gives 5 and 12.
void ActivitySelectProductCategory::chooseSubGroup(qint64 group, qint64 subGroup)
{
    if (subGroup == subGroup_) {
        group_ = 0;
        subGroup_ = 0;
    } else {
        group_ = group;
        subGroup_ = subGroup;
    }
    // Only draws and doesn't refresh: a load would set the tags back and lose the user's ticks.
    draw();
}

void ActivitySelectProductCategory::apply()
{
    // The tags come out in the order of tags_, not in the order in which they were ticked.
    QList<qint64> chosen;
    for (const Tags& tag : std::as_const(*tags_)) {
        if (tag.selected)
            chosen.append(tag.id);
    }
    // The callback may open another page: this one leaves the stack first.
    const Callback callback = callback_;
    // These copies are needed because closing may end the page's life, after which its members
    // can't be read. With nothing chosen the callback still runs, with 0, 0 and an empty list.
    const qint64 group = group_;
    const qint64 subGroup = subGroup_;
    MyNavi::navi()->closePage(this);
    if (callback)
        callback(group, subGroup, chosen);
}

QWidget* ActivitySelectProductCategory::frame()
{
    QList<QWidget*> parts{groupSection()};
    // Choosing with no tag to choose from, the tag section would be an empty header.
    tagSelector_ = nullptr;
    // tagSelector_ is cleared beforehand so that, when no selector is built this time, it doesn't
    // keep pointing at one from an earlier drawing.
    if (!selectMode_ || !tags_->isEmpty()) {
        tagSelector_ = new MyTagSelector(tags_, guarded([this] { refresh(); }), selectMode_);
        parts << tagSelector_;
    }
    auto* space = new QWidget;
    space->setFixedHeight(100);
    QWidget* footer = ProductUi::applyFooter([this] { apply(); }, QStringLiteral("اعمال موارد انتخاب شده"),
                                             MyIcons::add(MyColors::text_always_white(), 20));
    auto* bar = new MyAppBar({.desc = selectMode_ ? QStringLiteral("انتخاب گروه کالایی") : QStringLiteral("گروه کالایی"),
                              .type = 1});
    parts << space;
    return ProductUi::scrollFrame(this, bar, parts, footer);
}

QWidget* ActivitySelectProductCategory::groupSection()
{
    // With no groups the create button sits inside the empty message, otherwise below the groups.
    // Select mode has it in neither place.
    QList<QWidget*> children;
    if (arrayAll_.isEmpty()) {
        children.append(Common::emptyUi({.title = QStringLiteral("تابحال گروه کالایی ایجاد نکردید."),
                                         .extraWidget = selectMode_ ? nullptr : createButton()}));
    } else {
        for (const Struct_Main& group : std::as_const(arrayAll_))
            children.append(groupRow(group));
        if (!selectMode_)
            children.append(ProductUi::centred(createButton()));
    }
    return new MyExpandLayout(children, QStringLiteral("گروه کالایی"), {.single_view_in_row = true});
}

QWidget* ActivitySelectProductCategory::groupRow(const Struct_Main& group)
{
    // Only the group of the current choice starts open. As every draw builds the sections anew, a
    // group the user merely opened closes again when a sub-group elsewhere is chosen.
    auto* section = new MyExpandLayout({buildExpandableContent(group)}, Test::bold(group.name),
                                       {.head_color = MyColors::bg_white(),
                                        .initialStateOpen = group.id == group_,
                                        .title_color = MyColors::text_black()});
    section->setObjectName(QStringLiteral("group_%1").arg(group.id));
    if (selectMode_)
        return section;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(section, 1);
    const qint64 id = group.id;
    // Aligned to the top, the button stays beside the group's heading when the section opens and
    // grows taller.
    line->addWidget(new MyBtn([this, id] { openGroupForm(id); }, QStringLiteral("ویرایش"),
                              {.icon = MyIcons::edit(MyColors::text_black(), 18), .key = QStringLiteral("editGroup"),
                               .type = 6}),
                    0, Qt::AlignTop);
    return row;
}

QWidget* ActivitySelectProductCategory::buildExpandableContent(const Struct_Main& group)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    for (qsizetype i = 0; i < group.subs.size(); ++i) {
        const Struct_Sub& sub = group.subs.at(i);
        // Both identifiers are copied, because group and sub refer into arrayAll_, which load
        // clears while the lines may still exist.
        const qint64 groupId = group.id;
        const qint64 subId = sub.id;
        column->addWidget(subGroupLine(sub.name, i % 2 == 1, sub.id == subGroup_,
                                       [this, groupId, subId] { chooseSubGroup(groupId, subId); }));
    }
    return box;
}

// Makes a new button at each call, as each drawing needs its own. The 0 it passes on stands for a
// group yet to be created.
QWidget* ActivitySelectProductCategory::createButton()
{
    return new MyBtn([this] { openGroupForm(0); }, QStringLiteral("ایجاد گروه کالایی"),
                     {.icon = MyIcons::add(MyColors::text_black(), 18), .key = QStringLiteral("createGroup"), .type = 4});
}

void ActivitySelectProductCategory::openGroupForm(qint64 id)
{
    // Back from the form, saved or not, the page reads again and the tags go back to the
    // opening choice.
    if (const auto& role = MyNavi::knownPages().addOrEditCategory)
        Common::openActivity(role(id), guarded([this] { refresh(); }));
}
