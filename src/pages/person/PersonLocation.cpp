#include "pages/person/PersonLocation.h"

#include "core/Test.h"
#include "data/DB.h"

namespace {

constexpr int kCoordinateLength = 10;

QString coordinate(double value)
{
    return DB::doubleText(value).left(kCoordinateLength);
}

} // namespace

std::optional<GeoPosition> PersonLocation::pointOf(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    return GeoPosition{.latitude = Test::tDouble(text.left(comma).trimmed()),
                       .longitude = Test::tDouble(text.mid(comma + 1).trimmed())};
}

QString PersonLocation::textOf(const GeoPosition& point)
{
    return coordinate(point.latitude) + QStringLiteral(", ") + coordinate(point.longitude);
}
