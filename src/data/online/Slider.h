#pragma once

#include <QList>
#include <QString>

// One slide of the online shop as it travels to the server: the picture's link and the
// destination link, both as typed.
struct Slider {
    QString img;
    QString link;

    // {"img":…,"link":…}, in that order.
    QString toJson() const;
    // The JSON array of the slides in order, written without blanks.
    static QString listJson(const QList<Slider>& slides);
};
