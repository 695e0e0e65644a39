#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The few icons several pages share, drawn in the colour the caller passes.
class MyIcons {
public:
    struct SizeOptions {
        int size = 16;
    };

    static QIcon file(const QColor& color);
    static QIcon mande_hesab(const QColor& color);
    static QIcon info(const QColor& color);
    static QIcon barcode(const QColor& color);
    static QIcon sale_tag(const QColor& color);
    static QIcon product_code(const QColor& color);
    static QIcon sort19(const QColor& color);
    static QIcon sort91(const QColor& color);
    static QIcon tasviye(const QColor& color);
    static QIcon tasviye(const QColor& color, const SizeOptions& options);

    // Icons of the colour dialog and of the number-to-words page.
    static QIcon palette(const QColor& color, int size);
    static QIcon copy(const QColor& color, int size);
    static QIcon numbers(const QColor& color, int size);

    // Kinds of record in the circular record picture.
    static QIcon shopping_cart(const QColor& color, int size);
    static QIcon bank(const QColor& color, int size);
    static QIcon person(const QColor& color, int size);

    // A store (warehouse), for the store chooser; the small chevron between a group and its sub-group.
    static QIcon store(const QColor& color, int size);
    static QIcon chevron_left(const QColor& color, int size);

private:
    // Renders assets/icons/<name>.svg with its "currentColor" replaced, at 1x and 2x.
    static QIcon fromSvg(const QString& name, const QColor& color, int size);
};
