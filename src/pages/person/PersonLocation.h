#pragma once

#include <QString>

#include <optional>

#include "kit/location/GeoPosition.h"

// A person's location as it is stored: the latitude, ", " and the longitude.
class PersonLocation {
public:
    // The point a stored text names: the numbers before and after its first ","; none
    // without a ",".
    static std::optional<GeoPosition> pointOf(const QString& text);
    // The text of a picked point, each number cut to at most ten characters.
    static QString textOf(const GeoPosition& point);
};
