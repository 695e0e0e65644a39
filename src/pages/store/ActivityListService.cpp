#include "pages/store/ActivityListService.h"

#include <algorithm>

#include "core/Common.h"
#include "core/SearchEngin.h"
#include "data/Access.h"
#include "data/product/Records.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/list/MemoryListModel.h"
#include "pages/record/RecordRow.h"

ActivityListService::ActivityListService(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return rowWidget(index); },
               {.bar = {.className = QStringLiteral("ActivityListService"),
                        .hintText = QStringLiteral("جستجو در خدمات"),
                        .mChange = [this] { filter(); },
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
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    refresh();
}

bool ActivityListService::denied() const
{
    return level_ == 0;
}

void ActivityListService::load()
{
    arrayAll_ = Records::visible(Service::columns(), level_);
    select();
}

void ActivityListService::filter()
{
    select();
    draw();
}

void ActivityListService::select()
{
    const QString query = searchText();
    if (query.isEmpty()) {
        shown_ = arrayAll_;
    } else {
        shown_.clear();
        for (Service_i service : arrayAll_) {
            service.score = SearchEngin::scoreItem(service.NAME, query);
            if (service.score > 0)
                shown_ << service;
        }
        std::stable_sort(shown_.begin(), shown_.end(), [](const Service_i& a, const Service_i& b) { return a.score > b.score; });
    }
    model_->reset(int(shown_.size()));
}

QWidget* ActivityListService::rowWidget(int index)
{
    const Service_i service = shown_.value(index);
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
