/*
 * Draws a product as a picture card and saves it as a JPEG for sharing. Stored yes/no choices
 * decide which lines the card carries; card() reads them while building the widget. render() lays
 * that widget out off screen, waits, captures it, writes the file and reports the path. The
 * choices live in the preferences, so they have to be set before rendering starts.
 */
#include "pages/product/ProductShareCard.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "core/prefs/PrefStore.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/utils/Img.h"
#include "kit/CurvedShape.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"
#include "kit/Share.h"
#include "kit/TintedIcon.h"

namespace {

// These strings are the stored preference keys; renaming one would lose the choice users have
// already saved.
const QString kCode = QStringLiteral("share_product_code");
const QString kBarcode = QStringLiteral("share_product_barcode");
const QString kInfo = QStringLiteral("share_product_info");
const QString kDesc = QStringLiteral("share_product_desc");
const QString kPrice = QStringLiteral("share_product_price");
const QString kPrice2 = QStringLiteral("share_product_price2");

constexpr int kMaxWidth = 400;
// Upper limit of the captured picture in both directions. The card is 400 wide, so in practice it
// limits the height.
constexpr int kMaxCapture = 500;

// The text takes all the stretch, so the icon keeps its own width beside it.
QWidget* line(const QIcon& icon, const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* mark = new QLabel;
    mark->setPixmap(TintedIcon::pixmap(icon, MyColors::text_black(), 18));
    layout->addWidget(mark);
    layout->addWidget(new MyText(text), 1);
    return row;
}

// Formatting with English digits comes first, to give the conversion one known kind of digit to
// start from.
QString priceText(double value)
{
    // Persian digits on the card, whatever the user's digit style.
    return Test::bold(Common::enToFa(Formater::formater(value, {.alwaysEn = true}))) + u' ' + G::currency();
}

} // namespace

const QStringList& ProductShareCard::keys()
{
    static const QStringList all{kCode, kBarcode, kInfo, kDesc, kPrice, kPrice2};
    return all;
}

// Anything but the exact text "true" is off, including a key that was never stored.
bool ProductShareCard::choice(const QString& key)
{
    return MyPreferences::getPrefrences().getString(key).value_or(QString()) == QStringLiteral("true");
}

// The two prices exclude each other: switching one on also writes the other as off, in the same
// call. Switching one off leaves the other untouched, so both may be off.
void ProductShareCard::setChoice(const QString& key, bool on)
{
    const auto text = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    QList<std::pair<QString, QString>> entries{{key, text(on)}};
    if (on && (key == kPrice || key == kPrice2))
        entries.append({key == kPrice ? kPrice2 : kPrice, text(false)});
    MyPreferences::getPrefrences().setStrings(entries);
}

// Returns a widget without a parent, so the caller owns it and must delete it or give it one. It
// reflects the product and choices as they are now and does not update later.
QWidget* ProductShareCard::card(qint64 productId)
{
    const Product_i product = Product::getInstance(productId);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("shareCard"));
    card->setLayoutDirection(Qt::RightToLeft);
    card->setMaximumWidth(kMaxWidth);
    card->setFixedWidth(kMaxWidth);
    card->setAutoFillBackground(true);
    MyColors::setBackground(card, Qt::white);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 12);

    // Two bands behind the picture.
    auto* top = new QWidget;
    top->setFixedHeight(150);
    QColor faint = MyColors::color_attention();
    faint.setAlpha(50);
    // Stacking follows the order of creation: the faint band first, the solid one over it, and the
    // picture on top as it joins the parent last.
    auto* back = new CurvedShape(150, faint, top);
    back->setGeometry(0, 0, kMaxWidth, 150);
    auto* front = new CurvedShape(120, MyColors::color_attention(), top);
    front->setGeometry(0, 0, kMaxWidth, 120);
    auto* picture = new MyImageView(Img::imagePath(Product::preImageName, productId),
                                    {.icon = MyIcons::sale_tag(MyColors::hint()), .size = 150});
    picture->setParent(top);
    // Centres the picture by hand, since the header has no layout: (400 - 150) / 2 puts it 125
    // from the left.
    picture->move((kMaxWidth - 150) / 2, 0);
    column->addWidget(top);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    body->addWidget(new MyText(product.NAME, {.bold = true, .size = 17}));
    const QIcon dot = MyIcons::info(Qt::black);
    if (choice(kCode))
        body->addWidget(line(MyIcons::product_code(Qt::black), QStringLiteral("کد کالا: ") + product.PRODUCT_CODE));
    if (choice(kPrice))
        body->addWidget(line(MyIcons::sale_tag(Qt::black), QStringLiteral("قیمت: ") + priceText(product.SELL_PRICE)));
    // Shares its caption with the line above, which reads clearly because setChoice leaves at most
    // one of the two prices on.
    if (choice(kPrice2))
        body->addWidget(line(MyIcons::sale_tag(Qt::black), QStringLiteral("قیمت: ") + priceText(product.SELL_PRICE2)));
    if (choice(kBarcode))
        body->addWidget(line(MyIcons::barcode(Qt::black), QStringLiteral("بارکد: ") + product.BAR_CODE));
    if (choice(kDesc))
        body->addWidget(line(dot, QStringLiteral("شرح کالا: ") + product.INVOICE_INFO));
    if (choice(kInfo))
        body->addWidget(line(dot, QStringLiteral("اطلاعات کالا: ") + product.INFO));
    column->addLayout(body);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* logo = new QLabel;
    logo->setPixmap(QIcon(QStringLiteral(":/images/fendrel.svg")).pixmap(20, 20));
    footer->addWidget(logo);
    footer->addWidget(new MyText(QStringLiteral("اپلیکیشن Orvanta"), {.height = 0, .size = 8}));
    footer->addStretch(1);
    column->addLayout(footer);
    return card;
}

// Returns at once; the capture happens later on the event loop, so the result is available through
// the callback alone.
void ProductShareCard::render(qint64 productId, std::function<void(const QString&)> done)
{
    QWidget* shown = card(productId);
    // Set before show(), so the widget is laid out and polished like a visible one without
    // appearing on the screen.
    shown->setAttribute(Qt::WA_DontShowOnScreen);
    shown->show();
    // The card is the timer's context object: if it were destroyed during the wait, the capture
    // and the callback would not run.
    QTimer::singleShot(kSettleMs, shown, [shown, done = std::move(done)] {
        // Fits the height to the finished content before the capture reads the size.
        shown->adjustSize();
        // Captures from the top left corner, so a card of 400 by 620 loses its lowest 120 pixels.
        QPixmap image = shown->grab(QRect(0, 0, std::min(shown->width(), kMaxCapture), std::min(shown->height(), kMaxCapture)));
        // Saving does not create missing folders, so the path is made first; an existing one is
        // fine.
        QDir().mkpath(G::imgDir());
        // The name is fixed, so each render replaces the picture of the one before.
        const QString path = G::imgDir() + QStringLiteral("share.jpg");
        const bool written = image.save(path, "JPG");
        // Deletion is deferred because this code runs as a callback tied to the card itself. It
        // happens whether or not the save worked.
        shown->deleteLater();
        if (written)
            Share::file(path);
        // Called on failure too, with an empty path, so a waiting caller always learns that the
        // capture ended. An empty callback is allowed.
        if (done)
            done(written ? path : QString());
    });
}
