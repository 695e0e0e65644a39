#include "pages/year/ActivityAddOrEditYear.h"

#include <QPointer>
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
    , title_(new MyEditText(QString(), {.key = QStringLiteral("yearTitle"),
                                        .labelText = yearId ? QStringLiteral("عنوان دوره مالی")
                                                            : QStringLiteral("عنوان دوره مالی جدید")}))
    , info_(new MyEditText(QString(), {.key = QStringLiteral("yearInfo"),
                                       .labelText = QStringLiteral("توضیحات بیشتر"),
                                       .max_lenght = 1000,
                                       .max_line = 3}))
    , layout_(new QVBoxLayout(this))
{
    setLayoutDirection(Qt::RightToLeft);
    layout_->setContentsMargins(0, 0, 0, 0);
    if (id_) {
        const Year_i year = Year::getInstance(*id_);
        title_->setText(year.NAME);
        info_->setText(year.INFO);
    }
    build();
}

void ActivityAddOrEditYear::build()
{
    if (!Access::isAdmin()) {
        layout_->addWidget(Common::noPermissionUi());
        return;
    }
    if (id_) {
        layout_->addWidget(MyScaffold::getAddEditUi([this] { save(); }, {title_, info_}, this,
                                                    QStringLiteral("ویرایش دوره مالی")));
        return;
    }
    layout_->addWidget(MyScaffold::getViewUi({}, {closingForm()}, this, QStringLiteral("ایجاد دوره مالی جدید")));
}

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
    if (title_->text().trimmed().isEmpty()) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("عنوان دوره مالی نمیتواند خالی باشد.")});
        return;
    }
    const SaveResult saved = YearSave::update({.ID = *id_, .NAME = title_->text(), .INFO = info_->text()});
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
}

void ActivityAddOrEditYear::backUp()
{
    const QPointer<ActivityAddOrEditYear> page(this);
    BackupSection::startBackUp(Login::getLoginUserName(), this, [page](const QString& path) {
        if (page != nullptr && !path.isEmpty())
            page->backupMade_ = true;
    });
}

void ActivityAddOrEditYear::startClosing()
{
    if (title_->text().trimmed().isEmpty()) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("عنوان دوره مالی نباید خالی باشد.")});
        return;
    }
    const QPointer<ActivityAddOrEditYear> page(this);
    if (!backupMade_) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("ابتدا فایل پشتیبان تهیه کنید."), .onClick = [page] {
                                          if (page != nullptr)
                                              page->backUp();
                                      }});
        return;
    }
    const QString name = title_->text();
    const QString info = info_->text();
    MyNavi::knownPages().requestPass([page, name, info] {
        MyPopup::dialogAlert(QStringLiteral("ادامه"),
                             {.desc = QStringLiteral("آیا برای ایجاد دوره مالی جدید مطمئن هستید؟"),
                              .yes = S::yes(),
                              .yes_work = [page, name, info] {
                                  YearClosing::start(name, info, [page](bool ok) {
                                      if (ok && page != nullptr && MyNavi::navi() != nullptr)
                                          MyNavi::navi()->closePage(page);
                                  });
                              }});
    });
}
