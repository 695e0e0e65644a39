/*
 * Shows a SKU's attribute labels as a row of tags and opens a SKU's record view.
 */
#include "data/product/SKU.h"

#include "kit/MyColors.h"
#include "kit/MyTag.h"
#include "kit/MyWrap.h"
#include "pages/product/ProductUi.h"

QWidget* SKU::getAttributesAsWidget(qint64 id)
{
    QList<QWidget*> chips;
    for (const SKU_Label& label : getAttributeLabels(id)) {
        MyTagOptions options{.type = 2};
        // A label without a colour code keeps the default background of the tag.
        if (!label.colorCode.isEmpty())
            options.bg_color = MyColors::colorFromHex(label.colorCode);
        chips.append(new MyTag(label.name, options));
    }
    return MyWrap::row(chips);
}

void SKU::view(qint64 id)
{
    ProductUi::openRecord(TABLE, id);
}
