#include "pages/year/ActivityYear.h"

#include <QDesktopServices>
#include <QEvent>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/Tables.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/table/MyTableRow.h"
#include "net/MakerLinks.h"
#include "pages/year/ActivityAddOrEditYear.h"

namespace {

// A tap on any cell of one row of a grid table.
class RowTap : public QObject {
public:
    RowTap(QWidget* cell, std::function<void()> onTap)
        : QObject(cell)
        , onTap_(std::move(onTap))
    {
        cell->setCursor(Qt::PointingHandCursor);
        cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        onTap_();
        return true;
    }

private:
    std::function<void()> onTap_;
};

// The maker's page on fiscal years, in the outside browser.
void openHelp()
{
    QDesktopServices::openUrl(MakerLinks::makerSite().resolved(QUrl(QStringLiteral("/akademi/fiscal_year"))));
}

} // namespace

ActivityYear::ActivityYear(QWidget* parent)
    : Activity(parent)
    , layout_(new QVBoxLayout(this))
{
    setLayoutDirection(Qt::RightToLeft);
    layout_->setContentsMargins(0, 0, 0, 0);
    build();
}

void ActivityYear::onResume()
{
    build();
}

void ActivityYear::build()
{
    if (frame_ != nullptr) {
        layout_->removeWidget(frame_);
        frame_->hide();
        frame_->deleteLater();
    }
    QWidget* frame = Access::isAdmin()
        ? MyScaffold::getViewUi({}, content(), this, QStringLiteral("دوره مالی"), {.onRefresh = [this] { build(); }})
        : Common::noPermissionUi();
    layout_->addWidget(frame);
    frame_ = frame;
    frame->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> ActivityYear::content()
{
    years_.clear();
    const qint64 selected = G::year();
    std::optional<Year_i> selectedYear;
    for (const Year_i& year : Year::liveYears()) {
        if (year.ID != selected)
            years_ << year;
        else if (!selectedYear)
            selectedYear = year;
    }
    const Year_i current = selectedYear.value_or(Year_i{});
    const QString id = selectedYear ? QString::number(current.ID) : QString();

    auto* currentTable = MyTableRow::myTable({{.title = QStringLiteral("عنوان"), .value = current.NAME},
                                              {.title = QStringLiteral("زمان ایجاد"), .value = current.DATE_TIME},
                                              {.title = QStringLiteral("اطلاعات بیشتر"), .value = current.INFO},
                                              {.title = QStringLiteral("شناسه"), .value = id}});
    auto* note = new MyText(QStringLiteral("قبل از هر اقدامی، ابتدا بخش راهنما را مطالعه کنید."),
                            {.align = Qt::AlignHCenter, .color = MyColors::red()});
    note->setWordWrap(true);
    return {
        new MyExpandLayout({currentTable}, QStringLiteral("دوره مالی فعلی")),
        new MyExpandLayout({otherYearsView()}, QStringLiteral("سایر سوابق مالی")),
        Common::centred(new MyBtn([this] { startClosing(); }, QStringLiteral("بستن دوره مالی فعلی و ایجاد دوره جدید"),
                          {.key = QStringLiteral("closeYear"), .type = 3})),
        note,
        Common::centred(new MyBtn(openHelp, S::help(),
                          {.icon = MyIcons::info(MyColors::text_black()), .key = QStringLiteral("yearHelp"), .type = 4})),
    };
}

QWidget* ActivityYear::otherYearsView()
{
    if (years_.isEmpty()) {
        others_ = nullptr;
        auto* empty = new MyText(QStringLiteral("موردی یافت نشد."), {.align = Qt::AlignHCenter});
        empty->setContentsMargins(0, 12, 0, 12);
        return empty;
    }
    QList<QStringList> rows{{QStringLiteral("شناسه"), QStringLiteral("عنوان"), QStringLiteral("تاریخ ایجاد")}};
    for (const Year_i& year : std::as_const(years_))
        rows << QStringList{QString::number(year.ID), year.NAME, year.DATE_TIME};
    auto* table = new MyTable(rows);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            new RowTap(table->cell(r, c), [this, year = years_[r - 1]] { openYearMenu(year); });
    others_ = table;
    return Common::centred(table);
}

void ActivityYear::startClosing()
{
    if (Year::getLastYearId() != G::year()) {
        MyPopup::message(S::error(),
                         {.desc = QStringLiteral("ابتدا دوره مالی فعلی را به آخرین دوره تغییر دهید، سپس اقدام کنید.")});
        return;
    }
    Common::openActivity(new ActivityAddOrEditYear());
}

void ActivityYear::openYearMenu(const Year_i& year)
{
    const QString name = Year::getName(year.ID);
    const qint64 id = year.ID;
    MyPopup::listAlert(
        {{.title = QStringLiteral("تغییر به دوره مالی ") + name,
          .icon = MyIcons::refresh(MyColors::text_black()),
          .onTap =
              [this, id] {
                  if (id == Year::getLastYearId()) {
                      switchTo(id);
                      return;
                  }
                  MyPopup::dialogAlert(
                      QStringLiteral("تغییر به دوره مالی"),
                      {.desc = QStringLiteral(
                           "از این قسمت میتوانید به دوره مالی قبلی وارد شده و معاملات ثبت شده را مشاهده کنید. دقت داشته "
                           "باشید اگر تغییراتی که در دوره مالی قبلی صورت دهید در دوره مالی فعلی هیچ تاثیری نخواهد داشت."),
                       .yes = QStringLiteral("تغییر به دوره مالی"),
                       .yes_work = [this, id] { switchTo(id); }});
              }},
         {.title = QStringLiteral("ویرایش ") + name,
          .icon = MyIcons::edit(MyColors::text_black()),
          .onTap =
              [id] {
                  MyNavi::navi()->pop();
                  Common::openActivity(new ActivityAddOrEditYear(id));
              }}},
        {.title = QStringLiteral("تنظیمات")});
}

void ActivityYear::switchTo(qint64 year)
{
    MyNavi::navi()->pop();
    G::setYear(int(year));
    // The totals of the chosen year come in on a worker; the page shows the years at once.
    Tables::updateAll();
    build();
}
