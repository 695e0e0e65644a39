/*
 * Edits the name and the note of one cost group and passes them to CostGroupSave, which can refuse
 * them with a text for the user. For an existing group the name field also carries a button that
 * asks before removing it. Insert, update and remove all hand their result to finish().
 */
#include "pages/money/ActivityAddOrEditCostGroup.h"

#include <QToolButton>

#include "core/S.h"
#include "data/money/CostGroupSave.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

// The button is also the context object of the connection, so the action can't be called once the
// button is gone.
QToolButton* removeButton(std::function<void()> action)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("removeGroup"));
    button->setText(QStringLiteral("حذف گروه"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: bold; border: none; }").arg(MyColors::red().name()));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

} // namespace

// Cost groups keep no picture.
ActivityAddOrEditCostGroup::ActivityAddOrEditCostGroup(qint64 id, QWidget* parent)
    : RecordEditor(Cost_Group::TABLE, QString(), id, parent)
{
    const Cost_Group_i group = isEdit() ? Cost_Group::getInstance(id) : Cost_Group_i{};
    QList<QAbstractButton*> ends;
    // A group being added has no row yet, so it gets no remove button.
    if (isEdit())
        ends.append(removeButton([this] { askRemove(); }));
    name_ = form().field(QStringLiteral("عنوان گروه هزینه"), {.left_icons = ends, .prefixIconData = MyIcons::sale_tag(Qt::black)});
    name_->setText(group.NAME);
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(group.INFO);
    refresh();
}

QWidget* ActivityAddOrEditCostGroup::frame()
{
    const QString title = isEdit() ? QStringLiteral("ویرایش گروه هزینه") : QStringLiteral("افزودن گروه هزینه");
    return MyScaffold::getAddEditUi([this] { save(); }, {name_, info_}, this, title);
}

void ActivityAddOrEditCostGroup::save()
{
    const Cost_Group_i group{.ID = id(), .NAME = name_->text(), .INFO = info_->text()};
    // A non-empty text is the reason for the refusal; returning here skips finish() and leaves the
    // typed values in the fields.
    if (const QString refused = CostGroupSave::refusal(group); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    finish(isEdit() ? CostGroupSave::update(group) : CostGroupSave::insert(group));
}

void ActivityAddOrEditCostGroup::askRemove()
{
    // The removal sits in the yes action, so merely opening this question changes nothing.
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                          .title_icon = MyIcons::remove(MyColors::text_always_white()),
                                          .yes = S::yes(),
                                          .yes_work = guarded([this] { finish(CostGroupSave::remove(id())); })});
}
