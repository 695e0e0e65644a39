/*
 * Shows one ranking, chosen by a report key, as rows with bars. The key is turned into a run, the
 * run is read through TopsReport, and the entries go into the rows model, from which both the
 * drawn rows and the export are taken. The same key decides which tables are watched and whether
 * an entry stands for a good or a person, which in turn picks its picture, its icon and the page a
 * tap opens.
 */
#include "pages/report/ActivityTops.h"

#include <algorithm>

#include "core/Common.h"
#include "core/MyDate.h"
#include "data/person/Person.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/report/Report.h"
#include "data/report/SoldItems.h"
#include "data/report/TopsReport.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/excel/ExportHelper.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"
#include "kit/intents/SaveIntent.h"
#include "pages/report/TopRow.h"

namespace {

constexpr int kIcon = 50;

// Takes the settings of the current list run and replaces just the key, so reading and exporting
// work from the same kind of run.
ReportRun runOf(const QString& key)
{
    ReportRun run = Report::listRun(false);
    run.reportKey = key;
    return run;
}

QString exportName(const QString& title)
{
    return title + u'_' + MyDate::currentDateTimeForExport();
}

} // namespace

// The title comes from Report, not from the key, so it has to be set there before the page is
// built. title_ keeps its own copy for later exports.
ActivityTops::ActivityTops(const QString& key, QWidget* parent)
    : RowsPage({.bar = {.desc = Report::reportTitle(), .type = 1},
                .addText = QStringLiteral("ذخیره"),
                .addKey = QStringLiteral("circularButton"),
                .addRound = true,
                .addIcon = MyIcons::save(MyColors::text_always_white()),
                .onAdd = [this] { export_(); },
                .watched = TopsReport::tables(key)},
               parent)
    , key_(key)
    , title_(Report::reportTitle())
{
    setObjectName(QStringLiteral("ActivityTops"));
    Intents::bindKey(this, SaveIntent::keys(), [this] { export_(); });
    Intents::bindKey(this, ExitIntent::keys(), [this] {
        if (MyNavi* navi = MyNavi::navi())
            navi->closePage(this);
    });
    refresh();
}

int ActivityTops::checkArrayHaveValue(const QList<StructTop>& entries, qint64 id, qint64 sku_id)
{
    // With entries (id 5, SKU 11) and (id 5, SKU 12), asking for id 5 alone gives 0, the first
    // match; asking for id 5 and SKU 12 gives 1, and so does id 9 with SKU 12.
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [id, sku_id](const StructTop& entry) {
        return sku_id < 1 ? entry.id == id : entry.sku_id == sku_id;
    });
    return found == entries.cend() ? -1 : int(found - entries.cbegin());
}

void ActivityTops::tajmiSells(const QList<qint64>& ids)
{
    const QString title = QStringLiteral("تجمیع");
    ExportHelper::showUserSelectColumePopup(SoldItems::exportRows(SoldItems::read(ids)), exportName(title), title,
                                            {.show_chk_attach_images = false});
}

QList<ExcelRow> ActivityTops::generateArray() const
{
    return TopsReport::exportRows(runOf(key_), arrayAll());
}

void ActivityTops::export_()
{
    ExportHelper::showUserSelectColumePopup(generateArray(), exportName(title_), title_);
}

void ActivityTops::load()
{
    // The run is built here and captured by value, so the reading does not depend on this page.
    // The rows must be in the model before draw(), because buildRow() measures each entry against
    // the first one there.
    loadUnderWait([run = runOf(key_)] { return TopsReport::load(run); },
                  [this](QList<StructTop> entries) {
                      rowsModel()->setRows(std::move(entries));
                      draw();
                  });
}

bool ActivityTops::goods() const
{
    return TopsReport::isGoods(key_);
}

QWidget* ActivityTops::buildRow(const StructTop& entry)
{
    // The largest total is the first entry's; with none above 0 the bars say nothing.
    const double largest = arrayAll().first().total;
    // With a largest total of 200, an entry of 50 gets 0.25. A negative total is held at 0, so
    // that -1 keeps its single meaning of no bar.
    const double share = largest > 0 ? std::clamp(entry.total / largest, 0.0, 1.0) : -1;
    const QColor gray = MyColors::text_gray();
    const QString picture = Img::imagePath(goods() ? Product::preImageName : Person::preImageName, entry.id);
    const QIcon icon = goods() ? MyIcons::shopping_cart(gray, kIcon) : MyIcons::person(gray, kIcon);
    // The tap keeps its own copy of the entry, so a reload that replaces the list cannot leave it
    // pointing at a removed one.
    return new TopRow(entry, picture, icon, share, guarded([this, entry] { open(entry); }));
}

void ActivityTops::open(const StructTop& entry) const
{
    QString view = Person::TABLE;
    qint64 id = entry.id;
    if (goods()) {
        // An SKU identifier of 1 or more wins over the product, the same limit
        // checkArrayHaveValue() uses.
        view = entry.sku_id >= 1 ? SKU::TABLE : Product::TABLE;
        id = entry.sku_id >= 1 ? entry.sku_id : entry.id;
    }
    // A view with no registered page yields an empty maker, and the tap then does nothing.
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(view))
        Common::openActivity(make(id));
}
