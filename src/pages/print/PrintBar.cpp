/*
 * Builds a print page's action buttons in display order, each passing its click straight to the
 * PrintActions it was given. No parent is set here, so the caller has to place the buttons in a
 * widget that will own them.
 */
#include "pages/print/PrintBar.h"

#include "core/Test.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/print/PrintActions.h"

QList<QWidget*> PrintBar::actions(const PrintActions& actions, bool jpg)
{
    // The buttons live on the page that holds the actions.
    const PrintActions* on = &actions;
    // The lambdas hold a pointer, not a copy, so the actions must outlive the buttons.
    QList<QWidget*> items{new MyBtn([on] { on->share(); }, QStringLiteral("اشتراک گذاری"),
                                    {.icon = MyIcons::share(Qt::black), .key = QStringLiteral("shareBtn")})};
    // Without JPG the list has three buttons, not four.
    if (jpg)
        items << new MyBtn([on] { on->saveAsJpg(); }, QStringLiteral("ذخیره JPG"),
                           {.icon = MyIcons::photo_square(Qt::black), .key = QStringLiteral("jpgBtn")});
    items << new MyBtn([on] { on->saveAsPdf(); }, QStringLiteral("ذخیره PDF"),
                       {.icon = MyIcons::pdfFile(Qt::black, 24), .key = QStringLiteral("pdfBtn")})
          << new MyBtn([on] { on->startPrint(); },
                       Test::bold(QStringLiteral("چاپ")) + Test::small(QStringLiteral(" (Ctrl+P) ")),
                       {.icon = MyIcons::print(Qt::black), .key = QStringLiteral("printBtn"), .type = 3});
    return items;
}
