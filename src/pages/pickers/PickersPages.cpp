#include "pages/pickers/PickersPages.h"

#include "kit/NaviPages.h"
#include "pages/pickers/ActivitySelect.h"

void PickersPages::install(NaviPages& pages)
{
    if (!pages.select)
        pages.select = [](const SelectPageArgs& args) {
            return new ActivitySelect(args.onPicked, args.kind, {.is_multi_select = args.is_multi_select});
        };
}
