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
#include "kit/MyScaffold.h"
#include "kit/NaviPages.h"
#include "kit/excel/ExportHelper.h"
#include "kit/list/MemoryListModel.h"
#include "kit/list/MyList.h"
#include "pages/report/TopRow.h"

namespace {

constexpr int kIcon = 50;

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

ActivityTops::ActivityTops(const QString& key, QWidget* parent)
    : Activity(parent)
    , key_(key)
    , title_(Report::reportTitle())
    , model_(new MemoryListModel(this))
    , list_(keep(new MyList(model_, [this](QWidget*, int index) { return buildRow(index); })))
{
    setObjectName(QStringLiteral("ActivityTops"));
    watch(TopsReport::tables(key_));
    refresh();
}

int ActivityTops::checkArrayHaveValue(const QList<StructTop>& entries, qint64 id, qint64 sku_id)
{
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
    return TopsReport::exportRows(runOf(key_), arrayAll_);
}

void ActivityTops::export_()
{
    ExportHelper::showUserSelectColumePopup(generateArray(), exportName(title_), title_);
}

void ActivityTops::load()
{
    loadUnderWait([run = runOf(key_)] { return TopsReport::load(run); },
                  [this](QList<StructTop> entries) {
                     arrayAll_ = std::move(entries);
                     model_->reset(int(arrayAll_.size()));
                     draw();
                 });
}

QWidget* ActivityTops::frame()
{
    return MyScaffold::getAddEditUi([this] { export_(); }, {}, this, title_, {.askForExit = false, .rows = list_});
}

bool ActivityTops::goods() const
{
    return TopsReport::isGoods(key_);
}

QWidget* ActivityTops::buildRow(int index)
{
    if (index < 0 || index >= arrayAll_.size())
        return nullptr;
    const StructTop& entry = arrayAll_.at(index);
    // The largest total is the first entry's; with none above 0 the bars say nothing.
    const double largest = arrayAll_.first().total;
    const double share = largest > 0 ? std::clamp(entry.total / largest, 0.0, 1.0) : -1;
    const QColor gray = MyColors::text_gray();
    const QString picture = Img::imagePath(goods() ? Product::preImageName : Person::preImageName, entry.id);
    const QIcon icon = goods() ? MyIcons::shopping_cart(gray, kIcon) : MyIcons::person(gray, kIcon);
    return new TopRow(entry, picture, icon, share, guarded([this, index] { open(index); }));
}

void ActivityTops::open(int index) const
{
    if (index < 0 || index >= arrayAll_.size())
        return;
    const StructTop& entry = arrayAll_.at(index);
    QString view = Person::TABLE;
    qint64 id = entry.id;
    if (goods()) {
        view = entry.sku_id >= 1 ? SKU::TABLE : Product::TABLE;
        id = entry.sku_id >= 1 ? entry.sku_id : entry.id;
    }
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(view))
        Common::openActivity(make(id));
}
