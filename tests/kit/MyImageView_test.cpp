/*
 * Checks the picture view from download to display, editing and full screen, along with the
 * sharing of files and text. Most tests use a fixture that puts a local test server and a window
 * on top of a logged-in account; they insert a product row, draw a view of its picture path, and
 * then look at the requests received, the file on disk and the stored update stamp. The stamp
 * links these: the view asks for a picture when the record's time differs from the stamp kept for
 * it, and the reply decides whether file and stamp are written. Network, crop and dialog work
 * finishes in the event loop, so the tests wait for a condition before they check results.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/product/Product.h"
#include "data/utils/Img.h"
#include "kit/ActivityViewImageFullScreen.h"
#include "kit/MyColors.h"
#include "kit/MyCrop2.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/Share.h"
#include "kit/TintedIcon.h"
#include "kit/ZoomImageView.h"
#include "kit/image_editor/ImageEditor.h"
#include "Pictures.h"
#include "ServerContext.h"
#include "data/DBHelper.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/TestPictures.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

// Takes the links the program opens instead of the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Links are kept in the order they were opened, so a test can check both how many there were
    // and what the first one was.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this through the meta-object by the name "open", so it must stay a
    // slot of that name taking one QUrl. As the class is declared in a .cpp file, the moc include
    // at the end of the file is needed too.
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

// One fixed time for the records lets a test compare the stored stamp for equality, and kStamp + 1
// serves as a newer version of the same record.
constexpr qint64 kStamp = 1700000000000;

// Gives each test its own server and window on top of the account, so the list of requests starts
// empty and counts are exact.
class MyImageViewTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // The account comes first, since the server, the window and the product rows of the tests
        // build on it. TearDown goes the opposite way, so that views under the window are gone
        // before the server they ask.
        AccountFixture::SetUp();
        server_ = std::make_unique<TestServer>();
        window_ = std::make_unique<TestWindow>();
    }
    void TearDown() override
    {
        window_.reset();
        server_.reset();
        AccountFixture::TearDown();
    }

    // A synchronised product whose record was last changed at the stamp.
    static qint64 product(qint64 id, qint64 stamp = kStamp)
    {
        DB::insert(Product::TABLE, {{Product::ID, id}, {Product::NAME, QStringLiteral("کالا")}, {Tables::UPDATE_TIME_MILLI, stamp}},
                   false);
        return id;
    }

    static QString route(qint64 id)
    {
        // The path must match what the view requests to the letter: asked() compares whole paths,
        // and setReply() files the prepared answer under the same string.
        return QStringLiteral("/app/velmora/img/1001/product_%1.jpg").arg(id);
    }

    int asked(qint64 id) const
    {
        // Works on a copy of the requests received so far and counts exact matches, so requests
        // for other products do not disturb the number.
        const QList<TestServer::Request> all = server_->requests();
        return int(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == route(id); }));
    }

    // Draws a view of the picture on the page, as a page would.
    MyImageView* drawPath(const QString& path, const MyImageViewOptions& options = {})
    {
        // The window's root is the parent and owns the view, so a caller may ignore the returned
        // pointer. A caller that deletes the view itself is fine too, as a QObject then leaves its
        // parent.
        auto* view = new MyImageView(path, options, window_->root());
        view->show();
        // repaint() paints before it returns, whereas update() would only queue it. The paint is
        // what starts a fetch, so the request is already under way when the caller goes on.
        view->repaint();
        return view;
    }
    MyImageView* draw(qint64 id, const MyImageViewOptions& options = {})
    {
        return drawPath(Img::imagePath(QStringLiteral("product_"), id), options);
    }

    void settleFetch(qint64 id, int expectedRequests)
    {
        // Waits for at least the expected number, so the exact count is left to the caller. A
        // failed ASSERT in a helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked(id) >= expectedRequests; }, 5000));
        // The extra time lets the reply be stored and gives an unwanted further request the chance
        // to show up in the count.
        QTest::qWait(150);
    }

    std::unique_ptr<TestServer> server_;
    std::unique_ptr<TestWindow> window_;
};

TEST_F(MyImageViewTest, NoRequestWithoutASynchronisedRecordOrForAVersionAlreadyAsked)
{
    product(5);
    // With the stored stamp equal to the record's time, this version of product 5 counts as
    // already asked for, although it has no file.
    Img::setUpdateTime(QStringLiteral("product_5"), kStamp);
    // These paths have different reasons to stay silent: an empty path, a bare name, id 0, a name
    // with another prefix, an id that is not a number, an id without a row (77), and a record
    // whose stamp is up to date (5).
    const QStringList paths{QString(), QStringLiteral("f"), Img::imagePath(QStringLiteral("product_"), 0),
                            G::imgDir() + QStringLiteral("search_3.jpg"), G::imgDir() + QStringLiteral("product_x.jpg"),
                            Img::imagePath(QStringLiteral("product_"), 77), Img::imagePath(QStringLiteral("product_"), 5)};
    for (const QString& path : paths)
        drawPath(path);
    // That nothing is sent can only be shown by waiting; qWait keeps the event loop running, so a
    // request that was started would arrive in this time.
    QTest::qWait(300);
    EXPECT_TRUE(server_->requests().isEmpty());

    // The product was edited: its new version is asked for once.
    DB::update(Product::TABLE, {{Tables::UPDATE_TIME_MILLI, kStamp + 1}}, {{Product::ID, 5}}, false);
    // The record now says kStamp + 1 while the stored stamp is still kStamp, and this difference
    // is what lets the request out.
    draw(5);
    settleFetch(5, 1);
    EXPECT_EQ(asked(5), 1);
    const TestServer::Request sent = server_->requests().first();
    EXPECT_TRUE(sent.body.isEmpty());
    EXPECT_TRUE(sent.fields.isEmpty());
}

// Runs one product through each kind of reply and checks three results: whether a file was
// written, whether the version was stamped, and whether a second drawing asks again. A 404 or a
// very short body is a final answer, stamped without a file; 408, 500 and an HTML page leave no
// trace, so the picture is tried again.
TEST_F(MyImageViewTest, RepliesDecideFileAndStamp)
{
    const QByteArray jpeg = TestPictures::encoded({60, 40}, "JPEG");
    // Keeps the good picture clearly longer than the 300 bytes of the short body below, so that a
    // failing first row cannot be due to its length.
    ASSERT_GT(jpeg.size(), 400);
    struct Case {
        const char* label;
        TestServer::Reply reply;
        bool file;
        bool stamp;
    };
    // The 408 and 500 rows carry the valid JPEG, which shows that the status decides and not the
    // body. The error page is 6 + 2000 + 7 = 2013 bytes long, so it is refused for its content and
    // not for being short.
    const Case cases[] = {
        {"jpeg", {.status = 200, .body = jpeg}, true, true},
        {"short body", {.status = 200, .body = QByteArray(300, 'x')}, false, true},
        {"not found", {.status = 404, .body = "not_found"}, false, true},
        {"time-out", {.status = 408, .body = jpeg}, false, false},
        {"server error", {.status = 500, .body = jpeg}, false, false},
        {"error page", {.status = 200, .body = "<html>" + QByteArray(2000, 'e') + "</html>"}, false, false},
    };
    qint64 id = 100;
    for (const Case& c : cases) {
        // Each case takes a new id, from 101 to 106, so no file or stamp of an earlier case can
        // influence it.
        product(++id);
        // The reply has to be in place before the view is drawn, because drawing sends the
        // request.
        server_->setReply(route(id), c.reply);
        draw(id);
        settleFetch(id, 1);
        const QString file = Img::imagePath(QStringLiteral("product_"), id);
        EXPECT_EQ(QFile::exists(file), c.file) << c.label;
        // getUpdateTime gives 0 for a picture that was never stamped, which is the expected value
        // for the replies to be tried again.
        EXPECT_EQ(Img::getUpdateTime(QStringLiteral("product_%1").arg(id)), c.stamp ? kStamp : 0) << c.label;
        if (c.file)
            EXPECT_EQ(QImage(file).size(), QSize(60, 40));
        // A stored stamp or file ends the asking; without either the next drawing asks again.
        draw(id);
        QTest::qWait(150);
        EXPECT_EQ(asked(id), c.stamp ? 1 : 2) << c.label;
    }
}

TEST_F(MyImageViewTest, OneRequestWhileMissingAndTheFileLandsAfterTheViewIsGone)
{
    product(9);
    server_->setReply(route(9), {.status = 200, .body = TestPictures::encoded({80, 80}, "JPEG"), .delayMs = 400});
    QPointer<MyImageView> view = draw(9);
    // Together with the paint in draw() this makes eleven paints while the picture is missing, and
    // they must share one request.
    for (int i = 0; i < 10; ++i)
        view->repaint();
    // The view is deleted before the test returns to the event loop, so the reply, held back for
    // 400 ms, finds no view. Storing the file and the stamp therefore must not depend on the view
    // being alive.
    delete view;
    // A run's first request leaves once the trust is made; no second one follows it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked(9) == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(asked(9), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(Img::imagePath(QStringLiteral("product_"), 9)); }, 5000));
    // The stamp is waited for separately, so the test does not rely on file and stamp appearing at
    // the same moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return Img::getUpdateTime(QStringLiteral("product_9")) == kStamp; }, 2000));
}

// The framed picture or placeholder a view draws as it was drawn straight on the view,
// before frames were kept for the rows after it.
QImage drawnStraight(MyImageView* view, const QPixmap& picture)
{
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    // The corners outside the rounded frame show the window colour, so the expected image must
    // start from it to match a grabbed view.
    image.fill(view->palette().window().color());
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = view->rect();
    // In circle mode half the width makes the rounded rectangle a circle. The frame below uses one
    // less: 50 wide gives 25 and then 24, and a square view gives 11.
    const qreal radius = view->options().circle_mode ? box.width() / 2 : 12;
    QPainterPath frame;
    frame.addRoundedRect(box, radius - 1, radius - 1);
    painter.setClipPath(frame);
    QColor ground = MyColors::color_primary();
    ground.setAlphaF(0.3f);
    painter.fillRect(box, ground);
    if (!picture.isNull()) {
        // Expanding fills the box completely and lets the longer side overflow. A 60 x 70 picture
        // in a 50 x 50 box becomes 50 x 58.3, and after centring about 4.2 is clipped at the top
        // and at the bottom.
        const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), size);
        target.moveCenter(box.center());
        painter.drawPixmap(target, picture, picture.rect());
    } else {
        // The glyph's side comes from the size in the options and not from the box, so it stays
        // the same when the view is resized. Size 50 gives 16, placed at 17 in a 50 wide view and
        // at 10.5 in a 37 wide one.
        const int side = view->options().size / 3;
        const QIcon icon = view->options().icon.isNull() ? MyIcons::add_photo(Qt::black, side) : view->options().icon;
        const QPixmap glyph = TintedIcon::pixmap(icon, MyColors::text_always_white(), side);
        painter.drawPixmap(QRectF((box.width() - side) / 2, (box.height() - side) / 2, side, side), glyph, glyph.rect());
    }
    return image;
}

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both images must have the same size, because the bounds of a are used to read b; the caller
    // asserts this first. Alpha is not compared.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Compares what a view really draws with drawnStraight for three views per case. It guards against
// a kept frame being reused for the wrong picture, shape or size.
TEST_F(MyImageViewTest, RowsDrawTheFramesOfTheirCurrentPicturesAsDrawnStraight)
{
    const QString path = Img::imagePath(QStringLiteral("product_"), 40);
    const QIcon person = MyIcons::person(MyColors::text_gray(), 28);
    struct Case {
        const char* label;
        MyImageViewOptions options;
        QColor picture;  // invalid: no file, the placeholder
    };
    // The order matters: a written file stays for the later cases, so the placeholders come first.
    // The blue circle follows the red one at the same path and size, where a stale frame would
    // still show red.
    const Case cases[] = {
        {"placeholder, circle", {.circle_mode = true, .icon = person, .size = 50}, {}},
        {"placeholder, square, default glyph", {.size = 64}, {}},
        {"red picture, circle", {.circle_mode = true, .size = 50}, QColor(220, 30, 30)},
        {"same path, a new blue picture", {.circle_mode = true, .size = 50}, QColor(30, 30, 220)},
        {"blue picture, square", {.size = 50}, QColor(30, 30, 220)},
    };
    for (const Case& c : cases) {
        if (c.picture.isValid())
            // Each of its own size: the toolkit knows a file read in the same second by its size.
            ASSERT_TRUE(Img::writePicture(path, TestPictures::encoded({60, 40 + c.picture.blue()}, "PNG", c.picture))) << c.label;
        // Each case twice: the second row takes the kept frame; then once at another size, as a
        // page that fits its picture to its width sets it.
        for (int row = 0; row < 3; ++row) {
            MyImageView* view = drawPath(path, c.options);
            // Integer arithmetic turns 50 into 37 and 64 into 48, so a frame kept at the full size
            // no longer fits.
            if (row == 2)
                view->setFixedSize(c.options.size * 3 / 4, c.options.size * 3 / 4);
            const QImage drawn = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage straight = drawnStraight(view, c.picture.isValid() ? QPixmap(path) : QPixmap());
            ASSERT_EQ(drawn.size(), straight.size()) << c.label;
            // Only the rounding of the frame's soft edge may differ.
            EXPECT_LE(largestDifference(drawn, straight), 2) << c.label << " row " << row;
            // The centre is far from the soft edge and PNG is lossless, so the picture's colour
            // must come back exactly there.
            if (c.picture.isValid())
                EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), c.picture) << c.label;
            // As the view goes before the next row is drawn, a frame kept for that row must live
            // outside the view.
            delete view;
        }
    }
}

TEST_F(MyImageViewTest, DroppedFilesGoThroughTheCropPageToTheRecord)
{
    QTemporaryDir files;
    const QString photo = files.filePath(QStringLiteral("photo.jpg"));
    const QString other = files.filePath(QStringLiteral("other.png"));
    const QString text = files.filePath(QStringLiteral("notes.txt"));
    for (const auto& [path, bytes] : {std::pair{photo, TestPictures::encoded({1600, 1200}, "JPEG")},
                                      std::pair{other, TestPictures::encoded({50, 50})},
                                      std::pair{text, QByteArray("just some words, no picture")}}) {
        // The file object ends with each round of the loop, which closes it and writes its bytes
        // out before anything is dropped.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int finished = 0;
    // Id 0 stands for a product that has not been saved yet. The picture is therefore picked first
    // and attached to a real id only by saveImage at the end.
    auto* view = new MyImageView(Img::imagePath(QStringLiteral("product_"), 0),
                                 {.edit_mode = true, .finishWorkAfterCrop = [&] { ++finished; }, .size = 100}, window_->root());
    view->show();
    Screenshots::save(view, "MyImageView_edit_placeholder");

    // sendEvent delivers at once, so the mime data may live on the stack for both events. The
    // enter event must come first, as it switches on the drag state that the drop clears; settle()
    // then lets the resulting page or dialog open.
    const auto drop = [&](const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        const QPoint middle = view->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        EXPECT_TRUE(view->dragOver());
        QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view, &dropped);
        EXPECT_FALSE(view->dragOver());
        TestWindow::settle();
    };

    drop({text});
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("فایل انتخاب شده تصویر قابل خواندن نیست.")));
    DialogHelpers::press(QStringLiteral("باشه"));
    EXPECT_EQ(MyNavi::navi()->currentPage(), window_->root());

    drop({photo, other, text});
    auto* crop = qobject_cast<MyCrop2*>(MyNavi::navi()->currentPage());
    ASSERT_NE(crop, nullptr);
    // The picture is not certain to be there when the page opens, so the test waits for it before
    // pressing the done button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !crop->editor()->picture().isNull(); }, 10000));
    EXPECT_EQ(crop->editor()->picture().size(), QSize(1600, 1200)) << "the first file only";
    QTest::mouseClick(crop->findChild<QAbstractButton*>(QStringLiteral("editorDone")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 20000));
    TestWindow::settle();
    // The crop goes to one shared temporary path, and the pick now points there instead of to the
    // product's file.
    EXPECT_EQ(view->pick().path, Img::cropPath());
    EXPECT_TRUE(view->pick().changed);
    Screenshots::save(view, "MyImageView_after_crop");

    const qint64 id = product(31);
    Img::saveImage(view->pick(), QStringLiteral("product_"), id);
    // The 1600 x 1200 photo is scaled by 1000 / 1600 = 0.625, which makes the height 1200 * 0.625
    // = 750. Saving also uses up the temporary crop file, as the next check shows.
    EXPECT_EQ(QImage(Img::imagePath(QStringLiteral("product_"), id)).size(), QSize(1000, 750));
    EXPECT_FALSE(QFile::exists(Img::cropPath()));
}

TEST_F(MyImageViewTest, AnEditTapOpensTheFileDialog)
{
    QTemporaryDir files;
    const QString photo = files.filePath(QStringLiteral("logo.png"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TestPictures::encoded({400, 200}));
    file.close();

    // Here "logo" is a key and not a file path: the cropped picture is read through bytes(), and
    // the pick keeps this name instead of changing to the crop path.
    auto* view = new MyImageView(QStringLiteral("logo"), {.edit_mode = true, .size = 100}, window_->root());
    view->show();
    QTest::mouseClick(view, Qt::LeftButton);
    TestWindow::settle();
    auto* dialog = window_->window()->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    // As the user would: the file's path typed into the name field, then Enter.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(photo);
    QTest::keyClick(name, Qt::Key_Return);
    TestWindow::settle();
    auto* crop = qobject_cast<MyCrop2*>(MyNavi::navi()->currentPage());
    ASSERT_NE(crop, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !crop->editor()->picture().isNull(); }, 10000));
    QTest::mouseClick(crop->findChild<QAbstractButton*>(QStringLiteral("editorDone")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->pick().changed; }, 20000));
    // The 400 x 200 picture is scaled by 350 / 400 = 0.875, giving 350 x 175.
    EXPECT_EQ(QImage::fromData(view->bytes()).size(), QSize(350, 175));
    EXPECT_EQ(view->pick().path, QStringLiteral("logo"));
    Screenshots::save(view, "MyImageView_logo");

    // A fresh view of the logo reads it from the settings.
    MyImageView again(QStringLiteral("logo"));
    EXPECT_EQ(again.bytes(), view->bytes());
}

TEST_F(MyImageViewTest, LargeViewsOpenTheFullScreenPageWithZoomAndShare)
{
    product(40);
    // The matching stamp keeps the views from fetching, so the picture is missing until the test
    // writes the file itself.
    Img::setUpdateTime(QStringLiteral("product_40"), kStamp);
    auto* small = draw(40, {.size = 60});
    auto* large = draw(40, {.size = 100});
    QTest::mouseClick(large, Qt::LeftButton);
    EXPECT_EQ(MyNavi::navi()->currentPage(), window_->root()) << "no file yet";

    QFile file(Img::imagePath(QStringLiteral("product_"), 40));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TestPictures::encoded({300, 200}, "JPEG", QColor(200, 60, 60)));
    file.close();
    QTest::mouseClick(small, Qt::LeftButton);
    EXPECT_EQ(MyNavi::navi()->currentPage(), window_->root());
    QTest::mouseClick(large, Qt::LeftButton);
    TestWindow::settle();
    auto* page = qobject_cast<ActivityViewImageFullScreen*>(MyNavi::navi()->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view()->width(), 640);
    EXPECT_EQ(page->view()->image().size(), QSize(300, 200));
    Screenshots::save(window_->window(), "ActivityViewImageFullScreen");

    // A delta of 120 is one notch of a usual wheel, and its sign gives the direction. The event
    // aims at the middle of the view.
    const auto wheel = [&](int delta, int times) {
        for (int i = 0; i < times; ++i) {
            const QPointF at = page->view()->rect().center();
            QWheelEvent event(at, page->view()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(page->view(), &event);
        }
    };
    wheel(-120, 1);
    EXPECT_DOUBLE_EQ(page->view()->zoom(), 0.5);
    // The zoom is clamped: ten more notches back stop at 0.1, and twenty forward from there stop
    // at 10.
    wheel(-120, 10);
    EXPECT_DOUBLE_EQ(page->view()->zoom(), 0.1);
    wheel(120, 20);
    EXPECT_DOUBLE_EQ(page->view()->zoom(), 10);

    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QTest::mouseClick(page->shareButton(), Qt::LeftButton);
    // The handler must be removed before catcher goes out of scope, or later file links would go
    // to a destroyed object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    // Sharing opens the folder of the picture, not the picture. Comparing as QDir keeps a trailing
    // slash from making a difference.
    EXPECT_EQ(QDir(catcher.opened.first().toLocalFile()), QDir(G::imgDir()));

    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(MyNavi::navi()->currentPage(), window_->root());
}

TEST_F(AccountFixture, TheReferenceServerServesTheShopsPictures)
{
    // Declared before the window, so it is destroyed after it and outlives the views that ask it.
    // This test uses the reference server in place of the prepared replies of TestServer.
    RefServer server;
    const RefServer::Account shop = server.owner(QStringLiteral("picture_owner"));
    RefServer::logIn(shop);
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    const QByteArray jpeg = TestPictures::encoded({70, 50}, "JPEG");
    const auto shopId = server.context().accounts.shopByCode(shop.shopCode.toStdString())->id;
    // Only 61 gets a picture on the server. 62 has just a record, so its request ends without a
    // file but must still be stamped.
    ASSERT_TRUE(server.context().pictures->put(refserver::PictureStore::record(shopId, "product", 61), jpeg.toStdString()));
    for (const qint64 id : {61, 62})
        DB::insert(Product::TABLE, {{Product::ID, id}, {Product::NAME, QStringLiteral("کالا")}, {Tables::UPDATE_TIME_MILLI, kStamp}},
                   false);

    ASSERT_EQ(Img::recordUpdateTime(QStringLiteral("product_61")), kStamp);

    TestWindow window;
    for (const qint64 id : {61, 62}) {
        auto* view = new MyImageView(Img::imagePath(QStringLiteral("product_"), id), {}, window.root());
        view->show();
        view->repaint();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return Img::getUpdateTime(QStringLiteral("product_61")) == kStamp
                                            && Img::getUpdateTime(QStringLiteral("product_62")) == kStamp; },
                                10000));
    EXPECT_EQ(QImage(Img::imagePath(QStringLiteral("product_"), 61)).size(), QSize(70, 50));
    EXPECT_FALSE(QFile::exists(Img::imagePath(QStringLiteral("product_"), 62)));
}

TEST(Share, TextBecomesANewEmail)
{
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    // The "&" in the body would end the value early if it were not escaped in the link, so the
    // decoded body must come back whole.
    EXPECT_TRUE(Share::text(QStringLiteral("فاکتور ۱۲"), QStringLiteral("مبلغ: 1,000 & تمام")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.opened.size(), 1);
    const QUrlQuery query(catcher.opened.first());
    EXPECT_EQ(catcher.opened.first().scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("فاکتور ۱۲"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("مبلغ: 1,000 & تمام"));
    EXPECT_FALSE(Share::file(QStringLiteral("/no/such/file.jpg")));
}

} // namespace

#include "MyImageView_test.moc"
