#pragma once

#include <QString>
#include <QUrl>

// Where map tiles and the outside map services are: build settings, each overridable at
// run time by the environment variable of the same name (as FENDREL_SERVER overrides the
// maker's server).
class MapHosts {
public:
    // The tile server's base address; a tile is "/{z}/{x}/{y}.png" below it.
    static QString tileHost();
    static QByteArray tileUserAgent();
    static QUrl tileUrl(int zoom, int x, int y);

    // The outside map services' links to one position: the search link ("/maps/search/"
    // with "api=1&query=lat,lng") and the second service's ("/maps/@lat,lng,15z").
    static QUrl searchLink(double latitude, double longitude);
    static QUrl secondLink(double latitude, double longitude);

    // A coordinate in its plain number form: the shortest text that reads back the same,
    // never in exponent form.
    static QString plainNumber(double value);
};
