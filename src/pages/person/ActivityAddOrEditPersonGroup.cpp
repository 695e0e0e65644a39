#include "pages/person/ActivityAddOrEditPersonGroup.h"

#include <QPointer>
#include <QToolButton>

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/person/PersonGroupSave.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "kit/PageBody.h"

namespace {

QToolButton* removeButton(std::function<void()> action)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("removeGroup"));
    button->setIcon(MyIcons::remove(MyColors::red(), 20));
    button->setToolTip(QStringLiteral("حذف"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

} // namespace

ActivityAddOrEditPersonGroup::ActivityAddOrEditPersonGroup(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , edit_(id > 0)
    , body_(new PageBody(this))
{
    const PersonGroup_i stored = edit_ ? PersonGroup::getInstance(id_) : PersonGroup_i{};
    // A removed group opens empty.
    const PersonGroup_i group = stored.REMOVE ? PersonGroup_i{} : stored;
    QList<QAbstractButton*> ends;
    if (edit_)
        ends.append(removeButton([this] { askRemove(); }));
    name_ = body_->keep(new MyEditText(group.NAME, {.labelText = QStringLiteral("عنوان گروه اشخاص"),
                                                    .left_icons = ends,
                                                    .prefixIconData = MyIcons::sale_tag(Qt::black)}));
    emoji_ = body_->keep(new MyEditText(group.EMOJI, {.autoFocus = false,
                                                      .fontSize = 24,
                                                      .labelText = QStringLiteral("ایموجی"),
                                                      .onTap = [this] { pickEmoji(); },
                                                      .prefixIconData = MyIcons::emoji()}));
    name_->setAccessibleName(QStringLiteral("عنوان گروه اشخاص"));
    emoji_->setAccessibleName(QStringLiteral("ایموجی"));
    draw();
}

void ActivityAddOrEditPersonGroup::draw()
{
    const QString title = edit_ ? QStringLiteral("ویرایش گروه اشخاص") : QStringLiteral("افزودن گروه اشخاص");
    body_->show(MyScaffold::getAddEditUi([this] { save(); }, {name_, emoji_}, this, title));
}

void ActivityAddOrEditPersonGroup::pickEmoji()
{
    const QPointer<ActivityAddOrEditPersonGroup> guard(this);
    Common::openActivity(new MyEmojiPicker([guard](const QString& emoji) {
        if (guard != nullptr)
            guard->emoji_->setText(emoji);
    }));
}

bool ActivityAddOrEditPersonGroup::denied() const
{
    return PersonGroupSave::denied(id_);
}

void ActivityAddOrEditPersonGroup::save()
{
    const PersonGroup_i group{.ID = id_, .NAME = name_->text(), .EMOJI = emoji_->text()};
    if (const QString refused = PersonGroupSave::refusal(group); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    if (denied()) {
        Access::noPermissionPopup();
        return;
    }
    const SaveResult saved = edit_ ? PersonGroupSave::update(group) : PersonGroupSave::insert(group);
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    close();
}

void ActivityAddOrEditPersonGroup::askRemove()
{
    const QPointer<ActivityAddOrEditPersonGroup> guard(this);
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                          .yes = S::yes(),
                                          .yes_work = [guard] {
                                              if (guard == nullptr)
                                                  return;
                                              if (guard->denied()) {
                                                  Access::noPermissionPopup();
                                                  return;
                                              }
                                              PersonGroup::remove(guard->id_);
                                              guard->close();
                                          }});
}

void ActivityAddOrEditPersonGroup::close()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
