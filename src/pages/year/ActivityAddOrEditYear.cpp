/*
 * Edits the title and description of a fiscal year, or starts the closing that creates a new one.
 * Whether id_ holds a value decides the mode: it selects the frame, and load() fills the fields
 * only when it is set. Editing goes through save() straight to YearSave. Closing must pass a title
 * check, a backup made from this page, the password and a confirmation, in that order, before
 * YearClosing starts.
 */
#include "pages/year/ActivityAddOrEditYear.h"

#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/Year.h"
#include "data/YearSave.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "pages/settings/BackupSection.h"
#include "pages/year/YearClosing.h"

ActivityAddOrEditYear::ActivityAddOrEditYear(std::optional<qint64> yearId, QWidget* parent)
    : Activity(parent)
    , id_(yearId)
    , title_(keep(new MyEditText(QString(), {.key = QStringLiteral("yearTitle"),
                                             .labelText = yearId ? QStringLiteral("عنوان دوره مالی")
                                                                 : QStringLiteral("عنوان دوره مالی جدید")})))
    , info_(keep(new MyEditText(QString(), {.key = QStringLiteral("yearInfo"),
                                            .labelText = QStringLiteral("توضیحات بیشتر"),
                                            .max_lenght = 1000,
                                            .max_line = 3})))
{
    refresh();
}

bool ActivityAddOrEditYear::denied() const
{
    return !Access::isAdmin();
}

void ActivityAddOrEditYear::load()
{
    // A new year has nothing to read, so a refresh leaves what was typed in the fields.
    if (!id_)
        return;
    const Year_i year = Year::getInstance(*id_);
    title_->setText(year.NAME);
    info_->setText(year.INFO);
}

QWidget* ActivityAddOrEditYear::frame()
{
    // The edit frame is the only one that wires save(), which relies on id_ having a value.
    if (id_)
        return MyScaffold::getAddEditUi([this] { save(); }, {title_, info_}, this, QStringLiteral("ویرایش دوره مالی"));
    return MyScaffold::getViewUi({}, {closingForm()}, this, QStringLiteral("ایجاد دوره مالی جدید"));
}

// Lays out the steps from top to bottom in the order they are needed: warning and backup, then the
// two fields, then the start button. The fields are the kept ones, so startClosing() can read them
// later.
QWidget* ActivityAddOrEditYear::closingForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(12);
    auto* note = new MyText(QStringLiteral("قبل از ایجاد دوره مالی جدید حتما از اطلاعات فایل پشتیبان تهیه کنید."),
                            {.bold = true, .color = MyColors::red()});
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(new MyBtn([this] { backUp(); }, QStringLiteral("پشتیبان گیری از اطلاعات"),
                                {.key = QStringLiteral("yearBackup"), .type = 4}),
                      0, Qt::AlignHCenter);
    column->addWidget(title_);
    column->addWidget(info_);
    column->addWidget(new MyBtn([this] { startClosing(); }, QStringLiteral("شروع فرایند ایجاد دوره مالی جدید"),
                                {.key = QStringLiteral("yearStart"), .type = 3}),
                      0, Qt::AlignHCenter);
    return form;
}

void ActivityAddOrEditYear::save()
{
    // Trimming serves only this check, so a title of three spaces is refused, while \" A \" passes
    // and is handed on with its spaces.
    if (title_->text().trimmed().isEmpty()) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("عنوان دوره مالی نمیتواند خالی باشد.")});
        return;
    }
    const SaveResult saved = YearSave::update({.ID = *id_, .NAME = title_->text(), .INFO = info_->text()});
    // On failure the page stays open with the typed text, so the user can try again.
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
}

void ActivityAddOrEditYear::backUp()
{
    BackupSection::startBackUp(Login::getLoginUserName(), this, guarded([this](const QString& path) {
                                   // An empty path means that no archive was made. The flag is
                                   // never set back, so a later failed attempt does not undo an
                                   // earlier backup.
                                   if (!path.isEmpty())
                                       backupMade_ = true;
                               }));
}

void ActivityAddOrEditYear::startClosing()
{
    if (title_->text().trimmed().isEmpty()) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("عنوان دوره مالی نباید خالی باشد.")});
        return;
    }
    // The flag belongs to this page object, so a newly opened page asks for its own backup.
    // Clicking the message starts that backup; the user then has to press the start button again.
    if (!backupMade_) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("ابتدا فایل پشتیبان تهیه کنید."),
                                      .onClick = guarded([this] { backUp(); })});
        return;
    }
    // Title and description are copied here because the remaining steps run in later callbacks;
    // what is passed on is the text as it was when the button was pressed.
    const QString name = title_->text();
    const QString info = info_->text();
    // Closes the page only when the closing reports success; otherwise the form remains.
    const auto close = guarded([this](bool ok) {
        if (ok && MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(this);
    });
    // Each step is nested in the callback of the one before, so the confirmation opens only from
    // the password step and YearClosing::start runs only from the confirmation's yes.
    MyNavi::knownPages().requestPass([close, name, info] {
        MyPopup::dialogAlert(QStringLiteral("ادامه"),
                             {.desc = QStringLiteral("آیا برای ایجاد دوره مالی جدید مطمئن هستید؟"),
                              .yes = S::yes(),
                              .yes_work = [close, name, info] { YearClosing::start(name, info, close); }});
    });
}
