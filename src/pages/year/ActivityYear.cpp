/*
 * Lists the fiscal years, with the selected one in a table at the top and the others as rows
 * below, and lets an administrator switch, edit or close them. load() splits the live years by
 * G::year(): the selected one goes to current_ for header(), the rest to the rows model for
 * buildRow(). A tap on a row opens a menu, from which switchTo() changes the selection and
 * refreshes the page so that the split is made anew. Closing a year is handed to the page
 * registered as addOrEditYear, opened without an id.
 */
#include "pages/year/ActivityYear.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/YearSave.h"
#include "kit/BareColumn.h"
#include "kit/LinkOpener.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"
#include "kit/table/MyTable.h"
#include "kit/table/MyTableRow.h"
#include "net/MakerLinks.h"

namespace {

// A tap on a row of the other years.
class RowTap : public QObject {
public:
    RowTap(QWidget* row, std::function<void()> onTap)
        : QObject(row)
        , onTap_(std::move(onTap))
    {
        row->setCursor(Qt::PointingHandCursor);
        row->installEventFilter(this);
        // A mouse event goes to the widget under the pointer, usually a cell, so the cells are
        // watched too. Only children that exist now are found, so the row must be complete before
        // a RowTap is made for it.
        for (QWidget* cell : row->findChildren<QWidget*>())
            cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        onTap_();
        // Returning true ends the handling, so a release on a cell does not travel on to the row
        // and call onTap_ twice.
        return true;
    }

private:
    std::function<void()> onTap_;
};

// The maker's page on fiscal years, in the outside browser.
void openHelp()
{
    // The path begins with a slash, so resolving it keeps the site's scheme and host and replaces
    // its whole path.
    LinkOpener::open(MakerLinks::makerSite().resolved(QUrl(QStringLiteral("/akademi/fiscal_year"))));
}

// One line of the other years' columns: the head in green, then light and gray by turns.
QWidget* columns(const QStringList& texts, int line)
{
    auto* row = new QWidget;
    const QColor ground = MyTable::background(line);
    MyColors::setBackground(row, ground);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 4, 16, 4);
    // The ink follows the darkness of the ground, so the text stays readable on the head as well
    // as on the light and gray lines.
    const QColor ink = MyColors::isColorDark(ground) ? MyColors::text_always_white() : MyColors::text_black();
    for (const QString& text : texts)
        layout->addWidget(new MyText(text, {.color = ink, .height = 0}), 1);
    return row;
}

} // namespace

ActivityYear::ActivityYear(QWidget* parent)
    : RowsPage({.bar = {.desc = QStringLiteral("دوره مالی"),
                        .type = 1,
                        .descStyle = MyTextOptions{.bold = true, .color = MyColors::text_always_white(), .height = 0.0, .size = 18}},
                .watched = {Year::TABLE},
                .pullToSync = true},
               parent)
{
    Intents::bindKey(this, ExitIntent::keys(), [this] {
        if (MyNavi* navi = MyNavi::navi())
            navi->closePage(this);
    });
    refresh();
}

bool ActivityYear::denied() const
{
    return !Access::isAdmin();
}

void ActivityYear::load()
{
    QList<Year_i> others;
    // Cleared first, so that the year shown before does not linger if the selected one is no
    // longer among the live years.
    current_.reset();
    const qint64 selected = G::year();
    for (const Year_i& year : Year::liveYears()) {
        // With years 1, 2 and 3 live and 3 selected, 1 and 2 become rows and 3 becomes current_. A
        // repeated selected id would be dropped, not listed among the others.
        if (year.ID != selected)
            others << year;
        else if (!current_)
            current_ = year;
    }
    rowsModel()->setRows(std::move(others));
}

QList<QWidget*> ActivityYear::header()
{
    auto* note = new MyText(QStringLiteral("قبل از هر اقدامی، ابتدا بخش راهنما را مطالعه کنید."),
                            {.align = Qt::AlignHCenter, .color = MyColors::red()});
    note->setWordWrap(true);
    auto* others = new MyText(Test::bold(QStringLiteral("سایر سوابق مالی")));
    others->setContentsMargins(16, 12, 16, 8);
    return {
        currentYear(),
        Common::centred(new MyBtn([this] { startClosing(); }, QStringLiteral("بستن دوره مالی فعلی و ایجاد دوره جدید"),
                                  {.key = QStringLiteral("closeYear"), .type = 3})),
        note,
        Common::centred(new MyBtn(openHelp, S::help(),
                                  {.icon = MyIcons::info(MyColors::text_black()), .key = QStringLiteral("yearHelp"), .type = 4})),
        others,
        columns({QStringLiteral("شناسه"), QStringLiteral("عنوان"), QStringLiteral("تاریخ ایجاد")}, 0),
    };
}

QWidget* ActivityYear::currentYear() const
{
    // Without a selected year the table is still built, from an empty Year_i, and the id is left
    // blank instead of showing a number that belongs to no year.
    const Year_i current = current_.value_or(Year_i{});
    const QString id = current_ ? QString::number(current.ID) : QString();
    auto* table = MyTableRow::myTable({{.title = QStringLiteral("عنوان"), .value = current.NAME},
                                       {.title = QStringLiteral("زمان ایجاد"), .value = current.DATE_TIME},
                                       {.title = QStringLiteral("اطلاعات بیشتر"), .value = current.INFO},
                                       {.title = QStringLiteral("شناسه"), .value = id}});
    return new MyExpandLayout({table}, QStringLiteral("دوره مالی فعلی"));
}

QWidget* ActivityYear::rowsView()
{
    // The empty notice replaces the list only when there is no other year at all; the header above
    // is built separately.
    if (!arrayAll().isEmpty())
        return list();
    auto* empty = new MyText(QStringLiteral("موردی یافت نشد."), {.align = Qt::AlignHCenter});
    empty->setContentsMargins(0, 12, 0, 12);
    auto* column = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(column);
    layout->addWidget(empty);
    layout->addStretch(1);
    return column;
}

QWidget* ActivityYear::buildRow(const Year_i& year)
{
    // The lines take their shades by their place under the head.
    const QList<Year_i>& shown = arrayToShow();
    const auto at = std::find_if(shown.cbegin(), shown.cend(), [&](const Year_i& one) { return one.ID == year.ID; });
    QWidget* row = columns({QString::number(year.ID), year.NAME, year.DATE_TIME}, int(at - shown.cbegin()) + 1);
    row->setObjectName(QStringLiteral("yearRow"));
    // Made after columns() has added the cells, as RowTap needs. The year is captured by value, so
    // the tap does not depend on the model's rows staying where they are.
    new RowTap(row, guarded([this, year] { openYearMenu(year); }));
    return row;
}

void ActivityYear::startClosing()
{
    // Closing starts only from the latest year. If the user is viewing an older one, the message
    // asks for a switch first and nothing is opened.
    if (Year::getLastYearId() != G::year()) {
        MyPopup::message(S::error(),
                         {.desc = QStringLiteral("ابتدا دوره مالی فعلی را به آخرین دوره تغییر دهید، سپس اقدام کنید.")});
        return;
    }
    if (const auto& closing = MyNavi::knownPages().addOrEditYear)
        Common::openActivity(closing(std::nullopt));
}

void ActivityYear::openYearMenu(const Year_i& year)
{
    const QString name = Year::getName(year.ID);
    const qint64 id = year.ID;
    MyPopup::listAlert(
        {{.title = QStringLiteral("تغییر به دوره مالی ") + name,
          .icon = MyIcons::refresh(MyColors::text_black()),
          .onTap = guarded([this, id] {
              // Going to the latest year needs no warning. An older year first shows a dialog
              // about working in a past period, and the switch happens only on its yes.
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
                   .yes_work = guarded([this, id] { switchTo(id); })});
          })},
         {.title = QStringLiteral("ویرایش ") + name,
          .icon = MyIcons::edit(MyColors::text_black()),
          .onTap =
              [id] {
                  // The menu is taken off before the edit page opens, so it does not stay above
                  // that page.
                  MyNavi::navi()->pop();
                  if (const auto& edit = MyNavi::knownPages().addOrEditYear)
                      Common::openActivity(edit(id));
              }}},
        {.title = QStringLiteral("تنظیمات")});
}

void ActivityYear::switchTo(qint64 year)
{
    // Popping comes before the selection, because a pop afterwards could take away the error
    // message instead.
    MyNavi::navi()->pop();
    if (const SaveResult selected = YearSave::select(year); !selected.ok())
        MyPopup::message(selected.title, {.desc = selected.text});
    // Runs after success and failure alike: load() reads G::year() again, so the page shows the
    // year that is really selected.
    refresh();
}
