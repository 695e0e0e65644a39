/*
 * Shows a list of tags as chips in a section that folds under its header. The list is shared with
 * the owner through tags_: a tap on a chip flips the selected flag in that very list, and redraw
 * then builds the chips anew from it. A long press opens a menu leading to the tag page, as does
 * the add button. After that page the owner's onChanged_ runs and the chips are redrawn; a mere
 * tap does not call it.
 */
#include "kit/tag_selector/MyTagSelector.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/BottomSheetStruct.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/TintedIcon.h"

namespace {

constexpr int kRadius = 15;

// One pixmap serves both states, turned a quarter clockwise when open and a quarter the other way
// when closed.
QPixmap arrow(bool open)
{
    const QPixmap chevron = TintedIcon::pixmap(MyIcons::chevron_left(Qt::black, 18), MyColors::color_attention(), 18);
    return chevron.transformed(QTransform().rotate(open ? 90 : -90));
}

} // namespace

// A null list is replaced by an empty one, so tags_ can be used everywhere without a check. The
// body has to exist before redraw, which inserts the chip row into its layout.
MyTagSelector::MyTagSelector(std::shared_ptr<QList<Tags>> tags, std::function<void()> onChanged, bool hideAdd,
                             QWidget* parent)
    : QWidget(parent)
    , tags_(tags ? std::move(tags) : std::make_shared<QList<Tags>>())
    , onChanged_(std::move(onChanged))
    , hideAdd_(hideAdd)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("tagSection"));
    section->setAttribute(Qt::WA_StyledBackground);
    section->setStyleSheet(QStringLiteral("#tagSection{background:%1;border-radius:%2px;}")
                               .arg(MyColors::bg_light().name())
                               .arg(kRadius));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header());

    body_ = new QWidget;
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(2, 2, 2, 10);
    bodyLayout_->setSpacing(0);
    // The button appears only if an add-or-edit page is registered, since openTagPage calls that
    // entry without checking it.
    if (!hideAdd_ && MyNavi::knownPages().addOrEditTag) {
        add_ = new MyBtn([this] { openTagPage(0); }, QStringLiteral("افزودن تگ جدید"),
                         {.icon = MyIcons::add(MyColors::text_black(), 18), .key = QStringLiteral("addTag"), .type = 6});
        bodyLayout_->addSpacing(8);
        bodyLayout_->addWidget(add_, 0, Qt::AlignLeading);
    }
    column->addWidget(body_);
    outer->addWidget(section);
    redraw();
}

QWidget* MyTagSelector::header()
{
    auto* bar = new QPushButton;
    bar->setObjectName(QStringLiteral("tagSectionHeader"));
    bar->setCursor(Qt::PointingHandCursor);
    bar->setFixedHeight(40);
    bar->setStyleSheet(QStringLiteral("#tagSectionHeader{background:%1;border:none;border-top-left-radius:%2px;"
                                      "border-top-right-radius:%2px;}")
                           .arg(MyColors::color_primary_dark().name())
                           .arg(kRadius));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    auto* icon = new QLabel;
    // Matches the body, which starts out open.
    icon->setPixmap(arrow(true));
    row->addWidget(icon);
    row->addWidget(new MyText(QStringLiteral("تگها"),
                              {.bold = true, .color = MyColors::color_attention(), .height = 0, .size = 13}),
                   1);
    connect(bar, &QPushButton::clicked, this, [this, icon] {
        setOpen(!isOpen());
        icon->setPixmap(arrow(isOpen()));
    });
    return bar;
}

bool MyTagSelector::isOpen() const
{
    // isHidden() reports only an explicit hide. isVisible() would also be false while a parent is
    // not shown yet, and the section would count as closed.
    return !body_->isHidden();
}

void MyTagSelector::setOpen(bool open)
{
    body_->setVisible(open);
}

QList<MyTag*> MyTagSelector::chips() const
{
    // The search is limited to direct children of the chip row.
    return chipRow_ ? chipRow_->findChildren<MyTag*>(Qt::FindDirectChildrenOnly) : QList<MyTag*>{};
}

// The tap handler keeps the tag's index, because it must write to the shared list, and checks it
// because the list may have shrunk since the chips were made. The long-press handler keeps a copy
// of the tag as it was when drawn.
void MyTagSelector::redraw()
{
    QList<QWidget*> chips;
    for (qsizetype i = 0; i < tags_->size(); ++i) {
        const Tags& tag = tags_->at(i);
        chips.append(new MyTag(tag.name, {.onTagPressed =
                                              [this, i] {
                                                  if (i < tags_->size())
                                                      (*tags_)[i].selected = !tags_->at(i).selected;
                                                  redraw();
                                              },
                                          .onTagLongPressed = [this, tag] { editMenu(tag); },
                                          .icon_as_widget = tag.emoji,
                                          .showCloseIcon = false,
                                          .isSelected = tag.selected}));
    }
    QWidget* row = MyWrap::row(chips, {.spacing = 3, .margin = 3});
    if (chipRow_) {
        // The old chips may be inside their own tap handler: let them go once it returns.
        bodyLayout_->replaceWidget(chipRow_, row);
        // Deletion waits for the event loop, so the old row is hidden now to keep it from showing
        // beside the new one.
        chipRow_->hide();
        chipRow_->deleteLater();
    } else {
        // Position 0 puts the chips above the add button, which the constructor has already added.
        bodyLayout_->insertWidget(0, row);
    }
    chipRow_ = row;
}

void MyTagSelector::editMenu(const Tags& tag)
{
    if (!MyNavi::knownPages().addOrEditTag)
        return;
    // The menu entry runs after this method has returned, so it keeps the id by value rather than
    // the reference to the tag, and a QPointer that turns null if the selector is destroyed
    // meanwhile.
    const qint64 id = tag.id;
    QPointer<MyTagSelector> self(this);
    MyPopup::listAlert({BottomSheetStruct{.title = QStringLiteral("ویرایش"),
                                          .icon = MyIcons::edit(MyColors::text_always_white(), 20),
                                          .onTap =
                                              [self, id] {
                                                  // The pop comes before the push; the other way round
                                                  // it would take away the tag page just opened.
                                                  MyNavi::navi()->pop();
                                                  if (self)
                                                      self->openTagPage(id);
                                              }}},
                       {.title = tag.name});
}

// The add button passes 0 as the id, the edit menu the id of an existing tag.
void MyTagSelector::openTagPage(qint64 id)
{
    QPointer<MyTagSelector> self(this);
    MyNavi::navi()->push(MyNavi::knownPages().addOrEditTag(id), [self] {
        if (self == nullptr)
            return;
        // The owner is told first, so that changes it makes to the shared list are already there
        // when the chips are rebuilt.
        if (self->onChanged_)
            self->onChanged_();
        self->redraw();
    });
}
