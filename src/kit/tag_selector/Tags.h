#pragma once

#include <QString>

// One tag of the tag selector: a product tag (a `product_category` row) and whether the
// record being edited carries it. The selector flips `selected` in place.
struct Tags {
    qint64 id{};
    QString name{};
    bool selected{};
    QString emoji{};  // empty: none
};
