#include "pages/person/ActivityAddOrEditPersonGroup.h"

#include <QPointer>
#include <QToolButton>

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/person/PersonGroup.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "pages/person/PageBody.h"
#include "pages/person/RowRight.h"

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
    QString name;
    QString emoji;
    if (edit_) {
        const std::optional<QVariantMap> row = DB::queryRow(
            QStringLiteral("SELECT name, emoji FROM person_group WHERE person_group_id = ? AND remove = 0 LIMIT 1"), {id_});
        if (row) {
            name = row->value(PersonGroup::NAME).toString();
            emoji = row->value(PersonGroup::EMOJI).toString();
        }
    }
    QList<QAbstractButton*> ends;
    if (edit_)
        ends.append(removeButton([this] { askRemove(); }));
    name_ = body_->keep(new MyEditText(name, {.labelText = QStringLiteral("عنوان گروه اشخاص"),
                                              .left_icons = ends,
                                              .prefixIconData = MyIcons::sale_tag(Qt::black)}));
    emoji_ = body_->keep(new MyEditText(emoji, {.autoFocus = false,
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
    return RowRight::denied(edit_ ? QStringLiteral("edit_person") : QStringLiteral("add_person"), PersonGroup::TABLE, id_);
}

void ActivityAddOrEditPersonGroup::save()
{
    if (name_->text().isEmpty() && emoji_->text().isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("نام گروه وارد نشده است.")});
        return;
    }
    if (denied()) {
        Access::noPermissionPopup();
        return;
    }
    const KeyValues values{{PersonGroup::NAME, name_->text()}, {PersonGroup::EMOJI, emoji_->text()}};
    bool written = false;
    if (edit_) {
        written = DB::update(PersonGroup::TABLE, values, {{PersonGroup::ID, id_}}, true);
    } else {
        KeyValues added{{PersonGroup::ID, DB::generateRandomNumber(PersonGroup::TABLE)},
                        {PersonGroup::TYPE, QStringLiteral("3")}};
        added += values;
        written = DB::insert(PersonGroup::TABLE, added, true) != 0;
    }
    if (!written) {
        MyPopup::message(S::error(), {.desc = S::error_try_again_later()});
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
