/*
 * Edits the title and emoji of one person group and can remove the group. The constructor reads
 * the stored group once into two fields, and save() builds a new PersonGroup_i from them. Both
 * writing paths, save() and the confirmed askRemove(), check the rights at the last moment and end
 * in finish() with the result of PersonGroupSave.
 */
#include "pages/person/ActivityAddOrEditPersonGroup.h"

#include <QToolButton>

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/person/PersonGroupSave.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/tag_selector/MyEmojiPicker.h"

namespace {

// The button is returned without a parent; the constructor hands it to the title field among its
// left icons.
QToolButton* removeButton(std::function<void()> action)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("removeGroup"));
    button->setIcon(MyIcons::remove(MyColors::red(), 20));
    button->setToolTip(QStringLiteral("حذف"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The button is also the context of the connection, so the action is dropped together with it.
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

} // namespace

// Person groups keep no picture.
ActivityAddOrEditPersonGroup::ActivityAddOrEditPersonGroup(qint64 id, QWidget* parent)
    : RecordEditor(PersonGroup::TABLE, QString(), id, parent)
{
    // A new group has nothing to look up and starts from an empty PersonGroup_i.
    const PersonGroup_i stored = isEdit() ? PersonGroup::getInstance(id) : PersonGroup_i{};
    // A removed group opens empty.
    const PersonGroup_i group = stored.REMOVE ? PersonGroup_i{} : stored;
    QList<QAbstractButton*> ends;
    if (isEdit())
        ends.append(removeButton([this] { askRemove(); }));
    name_ = form().field(QStringLiteral("عنوان گروه اشخاص"),
                        {.left_icons = ends, .prefixIconData = MyIcons::sale_tag(Qt::black)});
    name_->setText(group.NAME);
    emoji_ = form().field(QStringLiteral("ایموجی"), {.autoFocus = false,
                                                  .fontSize = 24,
                                                  .onTap = [this] { pickEmoji(); },
                                                  .prefixIconData = MyIcons::emoji()});
    emoji_->setText(group.EMOJI);
    refresh();
}

QWidget* ActivityAddOrEditPersonGroup::frame()
{
    const QString title = isEdit() ? QStringLiteral("ویرایش گروه اشخاص") : QStringLiteral("افزودن گروه اشخاص");
    return MyScaffold::getAddEditUi([this] { save(); }, {name_, emoji_}, this, title);
}

void ActivityAddOrEditPersonGroup::pickEmoji()
{
    // The choice changes the field alone; it is stored when the form is saved.
    Common::openActivity(new MyEmojiPicker(guarded([this](const QString& emoji) { emoji_->setText(emoji); })));
}

bool ActivityAddOrEditPersonGroup::writeDenied() const
{
    return PersonGroupSave::denied(id());
}

// The content is judged before the rights, so a user who lacks both sees the reason for the
// refusal first. An empty refusal text means the group may be written.
void ActivityAddOrEditPersonGroup::save()
{
    const PersonGroup_i group{.ID = id(), .NAME = name_->text(), .EMOJI = emoji_->text()};
    if (const QString refused = PersonGroupSave::refusal(group); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    if (writeDenied()) {
        Access::noPermissionPopup();
        return;
    }
    finish(isEdit() ? PersonGroupSave::update(group) : PersonGroupSave::insert(group));
}

void ActivityAddOrEditPersonGroup::askRemove()
{
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                          .yes = S::yes(),
                                          .yes_work = guarded([this] {
                                              // The rights are checked after the user agrees, so
                                              // the question appears even to someone who may not
                                              // remove the group.
                                              if (writeDenied()) {
                                                  Access::noPermissionPopup();
                                                  return;
                                              }
                                              // Removal goes by the id, so unsaved changes in the
                                              // two fields play no part in it.
                                              finish(PersonGroupSave::remove(id()));
                                          })});
}
