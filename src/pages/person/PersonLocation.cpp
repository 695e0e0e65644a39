/*
 * Converts between a stored location text and a point.
 */
#include "pages/person/PersonLocation.h"

#include "core/Test.h"
#include "data/person/Person.h"

std::optional<GeoPosition> PersonLocation::pointOf(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    // In "35.7, 51.4" the comma is at index 4, which gives "35.7" and, after trimming, "51.4".
    return GeoPosition{.latitude = Test::tDouble(text.left(comma).trimmed()),
                       .longitude = Test::tDouble(text.mid(comma + 1).trimmed())};
}

QString PersonLocation::textOf(const GeoPosition& point)
{
    return Person::locationText(point.latitude, point.longitude);
}
