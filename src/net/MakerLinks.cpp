#include "net/MakerLinks.h"

#include "net/BuildSetting.h"

QUrl MakerLinks::makerSite()
{
    return QUrl(BuildSetting::value("FENDREL_MAKER_SITE", FENDREL_MAKER_SITE));
}
