/*
 * Lists the services the user may see, ranks them by how well their name fits the search, and
 * links each row to its page and menu. The access level is read once at construction and then
 * shared by the denial check, the full load and the reading of single rows.
 */
#include "pages/store/ActivityListService.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/product/Records.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "pages/record/RecordRow.h"

// level_ is initialised after the RowsPage base, so readOne, which reads it through this, must not
// be called before the constructor body starts.
ActivityListService::ActivityListService(QWidget* parent)
    : RowsPage({.id = &Service_i::ID,
                .score = [](const SearchEngin::Query& query, Service_i& service) { return query.score(service.NAME); },
                .readOne = [this](qint64 id) { return Records::visibleOne(Service::columns(), level_, id); },
                .table = Service::TABLE},
               {.bar = {.className = QStringLiteral("ActivityListService"),
                        .hintText = QStringLiteral("جستجو در خدمات"),
                        .title = QStringLiteral("خدمات"),
                        .type = 0},
                .addText = QStringLiteral("خدمت جدید"),
                .addKey = QStringLiteral("addService"),
                .addRound = true,
                .onAdd = [] {
                    if (const auto& editor = MyNavi::knownPages().addOrEditService)
                        Common::openActivity(editor(0));
                },
                .watched = {Service::TABLE},
                .pullToSync = true},
               parent)
    , level_(Access::getValue(QStringLiteral("view_service")))
{
    // Safe to load only from here on, as denied and load both depend on level_.
    refresh();
}

bool ActivityListService::denied() const
{
    // Level 0 closes the page; any other level is passed to the queries to decide which rows show.
    return level_ == 0;
}

void ActivityListService::load()
{
    // Must filter by the same level as readOne, or a row read alone could show up in a list that
    // left it out.
    rowsModel()->setRows(Records::visible(Service::columns(), level_));
}

QWidget* ActivityListService::buildRow(const Service_i& service)
{
    return new RecordRow({.key = QStringLiteral("service_%1").arg(service.ID),
                          .imagePath = Img::imagePath(Service::preImageName, service.ID),
                          .icon = MyIcons::tool_case(MyColors::hint()),
                          .title = service.NAME,
                          .subtitle = RecordRow::priceLine(service.PRICE),
                          .onTap = [id = service.ID] { Service::view(id); },
                          .onMenu = guarded([this, id = service.ID] {
                              if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("service")))
                                  menu(id, {.context = this});
                          })});
}
