/*
 * Drives the menu opened from a product page's bottom bar, for a simple product and for one with
 * SKUs: which rows it offers, what removal marks, and what sharing stores and hands on. The
 * fixture seeds both products, and each test opens a page through the product factory registered
 * with MyNavi. Rows and buttons are then found by their shown text on the dialog that is open, so
 * the order of taps matters. Outcomes are read back from the widgets, the database and the stored
 * preferences.
 */
#include <QDesktopServices>
#include <QImageReader>

#include "core/prefs/MyPreferences.h"
#include "core/prefs/PrefStore.h"
#include "data/G.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyCheckBox.h"
#include "pages/product/ActivityAddOrEditProduct_normal.h"
#include "pages/product/ActivityAddOrEditSKU.h"
#include "pages/product/ActivityViewProduct_advanced.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "pages/product/ProductDriver.h"
#include "pages/product/ProductShareCard.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

// Stands for the file manager: every file handed on lands here.
class FileCatcher : public QObject {
    Q_OBJECT
public:
    // Takes over file links for the whole process. Qt calls the handler by its method name, which
    // is why the class needs Q_OBJECT, an invokable open and the moc include at the end.
    FileCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Gives file links back to the default handling, so later tests do not inherit this catcher.
    ~FileCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> links;
    Q_INVOKABLE void open(const QUrl& link) { links << link; }
};

// Holds one product of each kind. The menu differs between them, and removal of the second must
// leave the first alone.
class ProductMenusTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        // Name, code and price come back as the first three lines of the share card.
        simple = StockSeed::product({{Product::NAME, QStringLiteral("شیر")}, {Product::PRODUCT_CODE, QStringLiteral("P-12")},
                                     {Product::SELL_PRICE, QStringLiteral("1200.0")}});
        advanced = StockSeed::product({{Product::NAME, QStringLiteral("بلوز")}, {Product::IS_ADVANCED_PRODUCT, 1},
                                       {Product::VARIABLES, QStringLiteral("#1")}});
        // Both SKUs belong to the variant product. The menu test adds a third, and the removal
        // test expects exactly these two to be marked.
        skus = {StockSeed::sku(advanced), StockSeed::sku(advanced)};
    }
    template <typename Page>
    Page* open(qint64 id)
    {
        // The factory gets only the id, so the kind of page follows from the stored record. Page
        // names the class the caller expects for that record.
        return D::push<Page>(MyNavi::knownPages().recordViews.value(QStringLiteral("product"))(id));
    }
    static void openMenu(QWidget* page)
    {
        // An ASSERT in a void helper ends only the helper. After a failure here the calling test
        // still runs on.
        D::click(D::named(page, QStringLiteral("bottomBarMore")));
        ASSERT_NE(qobject_cast<MyBottomSheet*>(DialogHelpers::openDialog()), nullptr);
    }
    static QString stored(const QString& key)
    {
        // The fallback word keeps a key that was never written apart from one written as "false",
        // so a later comparison with "false" also proves that a write took place.
        return MyPreferences::getPrefrences().getString(key).value_or(QStringLiteral("absent"));
    }

    qint64 simple{};
    qint64 advanced{};
    QList<qint64> skus;
};

// Whole lists are compared, so a missing, extra or reordered row fails. Both kinds have eight
// rows: the simple product offers copying and sharing where the variant one offers adding and
// listing SKUs.
TEST_F(ProductMenusTest, EntriesByKind)
{
    auto* page = open<ActivityViewProduct_normal>(simple);
    openMenu(page);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{QStringLiteral("ثبت ورودی جدید"), QStringLiteral("ثبت خروجی جدید"),
                                                   QStringLiteral("انتقال کالا به انبار دیگر"),
                                                   QStringLiteral("لیست ورودی و خروجی کالا"),
                                                   QStringLiteral("ویرایش"), QStringLiteral("کپی کالا"),
                                                   QStringLiteral("اشتراک گذاری"), QStringLiteral("حذف کالا")}));
    Screenshots::save(window().window(), QStringLiteral("product_menu"));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("کپی کالا")));
    auto* form = qobject_cast<ActivityAddOrEditProduct_normal*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    // Leaves the copy form first and then closes the product page beneath it, so the second half
    // starts without either.
    MyNavi::navi()->pop();
    TestWindow::settle();
    MyNavi::navi()->closePage(page);
    TestWindow::settle();

    auto* variants = open<ActivityViewProduct_advanced>(advanced);
    openMenu(variants);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{QStringLiteral("ثبت ورودی جدید"), QStringLiteral("ثبت خروجی جدید"),
                                                   QStringLiteral("انتقال کالا به انبار دیگر"),
                                                   QStringLiteral("لیست ورودی و خروجی کالا"),
                                                   QStringLiteral("ثبت زیرشاخه جدید"), QStringLiteral("لیست زیر شاخههای کالا"),
                                                   QStringLiteral("ویرایش"), QStringLiteral("حذف کالا")}));
    // After a new SKU the menu is back over a reloaded page.
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("ثبت زیرشاخه جدید")));
    ASSERT_NE(qobject_cast<ActivityAddOrEditSKU*>(MyNavi::navi()->currentPage()), nullptr);
    // Writes the SKU straight to the table in place of filling in the form. With the two from
    // SetUp, the page has to arrive at 2 + 1 = 3.
    StockSeed::sku(advanced);
    MyNavi::navi()->pop();
    TestWindow::settle();
    EXPECT_NE(qobject_cast<MyBottomSheet*>(DialogHelpers::openDialog()), nullptr);
    // The page reads again through its watched tables.
    EXPECT_TRUE(QTest::qWaitFor([variants] { return variants->skus().size() == 3; }, 5000));
}

// Runs the removal three times on one page: refused for lack of the right, declined at the
// question, then confirmed. The first two must leave REMOVE at 0.
TEST_F(ProductMenusTest, RemovalNeedsTheEditRightAndTakesTheSkusButNotTheMovements)
{
    // This movement of one SKU is the row that has to outlive the removal of its product.
    StockSeed::move({{InOut::PRODUCT_ID, advanced}, {InOut::SKU_ID, skus.first()}, {InOut::INPUT, 5}});
    auto* page = open<ActivityViewProduct_advanced>(advanced);
    // There is no WHERE, so both products count as entered by 'owner' and not by the staff member
    // set up next. With edit_product at 1 the removal is then refused; with 2 it goes on to the
    // question.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'owner'"));
    D::staff({{QStringLiteral("view_product"), 2}, {QStringLiteral("edit_product"), 1}});
    openMenu(page);
    DialogHelpers::tapRow(QStringLiteral("حذف کالا"));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_NE(qobject_cast<MyBottomSheet*>(DialogHelpers::openDialog()), nullptr) << "the menu stays open";
    EXPECT_EQ(Product::getInstance(advanced).REMOVE, 0);

    // The right changes while the menu is already open and the same row then works, so the check
    // happens at the tap and not when the menu is built.
    Access::setValue(QStringLiteral("edit_product"), 2);
    DialogHelpers::tapRow(QStringLiteral("حذف کالا"));
    EXPECT_EQ(DialogHelpers::texts().first(), QStringLiteral("حذف کالا بلوز"));
    DialogHelpers::press(QStringLiteral("نه"));
    EXPECT_TRUE(D::isOpen(page));
    EXPECT_EQ(Product::getInstance(advanced).REMOVE, 0);

    openMenu(page);
    DialogHelpers::tapRow(QStringLiteral("حذف کالا"));
    DialogHelpers::press(QStringLiteral("بله"));
    EXPECT_FALSE(D::isOpen(page));
    // Removal sets a flag and keeps the rows: one product and its two SKUs now have remove = 1,
    // while the movement still has remove = 0.
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM product WHERE remove = 1 AND product_id = ?"), {advanced}), 1);
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM sku WHERE remove = 1 AND product_id = ?"), {advanced}), 2);
    EXPECT_EQ(D::count(QStringLiteral("SELECT count(*) FROM in_out WHERE remove = 0 AND product_id = ?"), {advanced}), 1);
    EXPECT_EQ(Product::getInstance(simple).REMOVE, 0);
}

TEST_F(ProductMenusTest, ShareChoicesExcludeTheOtherPriceAndTheCardIsAJpeg)
{
    auto* page = open<ActivityViewProduct_normal>(simple);
    openMenu(page);
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("اشتراک گذاری")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("تصویر")));
    QWidget* dialog = DialogHelpers::openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("انتخاب اطلاعات"), dialog));
    // Each check box has its preference key as object name, so one string finds the widget and the
    // stored value alike.
    const auto box = [dialog](const QString& key) { return dialog->findChild<MyCheckBox*>(key); };
    for (const QString& key : ProductShareCard::keys()) {
        ASSERT_NE(box(key), nullptr) << key.toStdString();
        EXPECT_FALSE(box(key)->value()) << "nothing stored: every choice off";
    }
    const auto tap = [&box](const QString& key) {
        // Clicks 8 pixels in from the right edge at half height. Settling afterwards lets the
        // stored value be read at once.
        QTest::mouseClick(box(key), Qt::LeftButton, {}, QPoint(box(key)->width() - 8, box(key)->height() / 2));
        TestWindow::settle();
    };
    const QString price = QStringLiteral("share_product_price");
    const QString price2 = QStringLiteral("share_product_price2");
    // The two prices exclude each other. Price on stores "true"; price2 on turns price to "false";
    // a second tap on price2 leaves both "false", so switching one off does not bring the other
    // back.
    tap(price);
    EXPECT_EQ(stored(price), QStringLiteral("true"));
    tap(price2);
    EXPECT_EQ(stored(price), QStringLiteral("false"));
    EXPECT_EQ(stored(price2), QStringLiteral("true"));
    EXPECT_FALSE(box(price)->value());
    EXPECT_TRUE(box(price2)->value());
    tap(price2);
    EXPECT_EQ(stored(price2), QStringLiteral("false"));
    EXPECT_EQ(stored(price), QStringLiteral("false"));
    tap(QStringLiteral("share_product_code"));
    tap(price);
    Screenshots::save(window().window(), QStringLiteral("product_share_choices"));

    // Only the id is passed, so the code and price lines follow from the choices just stored. The
    // caller owns the returned widget.
    std::unique_ptr<QWidget> card(ProductShareCard::card(simple));
    const QStringList lines = DialogHelpers::texts(card.get());
    // The stored 1200.0 appears with Persian digits, a thousands separator and no decimals. Texts
    // after the third are not compared.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("شیر"), QStringLiteral("کد کالا: P-12"),
                                            QStringLiteral("قیمت: ۱٬۲۰۰ ") + G::currency()}));

    // Has to be in place before the share button is pressed, or the file would go to the desktop's
    // own handler.
    FileCatcher files;
    const QString path = G::imgDir() + QStringLiteral("share.jpg");
    // Clears a picture left by an earlier run, which could otherwise pass for the new one.
    QFile::remove(path);
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("اشتراک گذاری"), dialog));
    ASSERT_TRUE(QTest::qWaitFor([&files] { return !files.links.isEmpty(); }, 5000));
    EXPECT_EQ(DialogHelpers::openDialog(), dialog) << "the dialog stays open";
    // The format is asked for before read(), while the reader still stands at the start of the
    // file.
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    Screenshots::save(image, QStringLiteral("product_share_card"));
    EXPECT_LE(image.width(), 500);
    EXPECT_LE(image.height(), 500);
}

} // namespace

#include "ProductMenus_test.moc"
