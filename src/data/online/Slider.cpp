/*
 * Writes slides as JSON objects of two strings and joins them into one array.
 */
#include "data/online/Slider.h"

#include "core/JsonText.h"
#include "data/online/JsonArray.h"

QString Slider::toJson() const
{
    // One arg call fills both places, so the "%2" in a link holding "%2F" stays as typed.
    return QStringLiteral("{\"img\":%1,\"link\":%2}").arg(JsonText::string(img), JsonText::string(link));
}

QString Slider::listJson(const QList<Slider>& slides)
{
    return jsonArray(slides);
}
