/*
 * Drives the image editor through its page with clicks, drags and typed text, and checks pixels,
 * layers and history steps. The fixture opens the page on a picture of two colours and waits for
 * it to load; a test then opens a tool, works in it and keeps the work, which has to add exactly
 * one step. Strokes, filters and crops change the picture itself, while texts, emoji and stickers
 * stay layers over it until the save, whose PNG reaches the fixture through the page's callback.
 * The last test follows layers through to the saved pixels on a smaller picture.
 */
#include <QBuffer>
#include <cmath>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "kit/MyBtn.h"
#include "kit/MyCrop2.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/emoji/EmojiPanel.h"
#include "kit/image_editor/DrawTool.h"
#include "kit/image_editor/EditorCanvas.h"
#include "kit/image_editor/EmojiTool.h"
#include "kit/image_editor/ImageEditor.h"
#include "kit/image_editor/LayerBar.h"
#include "kit/image_editor/TextTool.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

const QColor dark(60, 90, 140);
const QColor light(230, 200, 120);

// A picture with a dark left half and a light right half.
QByteArray picture(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(dark);
    // In a picture 600 wide, columns 0 to 299 stay dark and 300 to 599 become light.
    for (int y = 0; y < image.height(); ++y)
        for (int x = size.width() / 2; x < image.width(); ++x)
            image.setPixelColor(x, y, light);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses nothing, so the tests can compare colours exactly.
    image.save(&buffer, "PNG");
    return bytes;
}

class ImageEditorTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        window_ = std::make_unique<TestWindow>();
        // Stores the picture only when the result holds bytes; saved_ stays null until then, and
        // the save test waits on that.
        page_ = new MyCrop2(QStringLiteral("logo"), picture(pictureSize()), [this](const MyCrop2::Result& result) {
            if (std::holds_alternative<QByteArray>(result))
                saved_.loadFromData(std::get<QByteArray>(result), "PNG");
        });
        window_->navi()->push(page_);
        // The picture is not there at once after the push, and the tools need one to work on, so
        // the set-up waits up to ten seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->picture().isNull(); }, 10000));
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down what the page may still use.
        window_.reset();
        AccountFixture::TearDown();
    }

    // SetUp calls this after the fixture is constructed, so a derived fixture's size takes effect.
    virtual QSize pictureSize() const { return {600, 400}; }
    ImageEditor* editor() const { return page_->editor(); }
    EditorCanvas* canvas() const { return editor()->canvas(); }

    void press(const QString& key)
    {
        auto* button = page_->findChild<QAbstractButton*>(key);
        // Ends only this helper, not the test that called it, so a missing button may be followed
        // by further failures.
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }

    void openTool(const QString& title, const char* shot)
    {
        // The button's object name is built from the title, so one text both finds the button and
        // is compared with the tool it opened.
        press(QStringLiteral("tool_") + title);
        ASSERT_NE(editor()->openTool(), nullptr);
        EXPECT_EQ(editor()->openTool()->title(), title);
        Screenshots::save(window_->window(), QString::fromLatin1(shot));
    }

    // Keeps the tool's work and waits for it when it runs on a worker thread.
    void keep()
    {
        // Counted before the press, so the check below demands exactly one new step. A test in
        // which nothing should be kept therefore presses toolApply itself.
        const int steps = editor()->history().size();
        press(QStringLiteral("toolApply"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->openTool() == nullptr; }, 10000));
        EXPECT_EQ(editor()->history().size(), steps + 1);
    }

    // A drag across the canvas between two points of the picture.
    void drag(const QPointF& from, const QPointF& to)
    {
        const QPoint a = canvas()->toWidget(from).toPoint();
        const QPoint b = canvas()->toWidget(to).toPoint();
        QTest::mousePress(canvas(), Qt::LeftButton, {}, a);
        // Multiplying before dividing keeps the five moves evenly spaced, and the last, at i = 5,
        // lands exactly on the end point.
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(canvas(), a + (b - a) * i / 5);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, b);
        TestWindow::settle();
    }

    // Places the first animal emoji, dragged from the middle of the picture to a point.
    void placeEmoji(const QPointF& middle, const QPointF& to, const char* shot)
    {
        openTool(QStringLiteral("ایموجی"), shot);
        auto* tool = static_cast<EmojiTool*>(editor()->openTool());
        tool->emojiPanel()->setCategory(1);
        // The chosen emoji appears at the centre of the picture, so the caller has to pass that
        // centre as the start of the drag: (300, 200) for 600 × 400, (170, 110) for 340 × 220.
        tool->emojiPanel()->choose(0, 0);
        drag(middle, to);
        keep();
    }

    QColor at(int x, int y) const { return editor()->picture().pixelColor(x, y); }

    std::unique_ptr<TestWindow> window_;
    MyCrop2* page_ = nullptr;
    QImage saved_;  // the stored logo
};

TEST_F(ImageEditorTest, DrawingStrokesUndoRedoAndKeep)
{
    Screenshots::save(window_->window(), "ImageEditor_main");
    openTool(QStringLiteral("نقاشی"), "ImageEditor_draw");
    auto* tool = static_cast<DrawTool*>(editor()->openTool());
    EXPECT_EQ(tool->mode(), DrawTool::Mode::Free);
    drag({100, 200}, {500, 200});
    ASSERT_EQ(tool->strokes().size(), 1);
    // Takes back a stroke inside the open tool; the editor's own history gets its one step only
    // when the tool's work is kept.
    press(QStringLiteral("drawUndo"));
    EXPECT_TRUE(tool->strokes().isEmpty());
    press(QStringLiteral("drawRedo"));
    EXPECT_EQ(tool->strokes().size(), 1);
    keep();
    EXPECT_EQ(at(200, 200), QColor(Qt::white)) << "the stroke is white by default";
    // A hundred pixels above the stroke the picture keeps its colour.
    EXPECT_EQ(at(200, 100), QColor(60, 90, 140));

    // The rectangle mode with the red swatch; the eraser brings the picture back.
    press(QStringLiteral("tool_نقاشی"));
    // The button's name ends in the number of the mode, taken from the enum so that it follows a
    // reordering.
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("drawMode_%1").arg(int(DrawTool::Mode::Rectangle))),
                      Qt::LeftButton);
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("colour_#e53935")), Qt::LeftButton);
    drag({50, 50}, {150, 350});
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("drawMode_%1").arg(int(DrawTool::Mode::Eraser))),
                      Qt::LeftButton);
    // Runs along y = 300 from x = 100 to 200, so it crosses the rectangle's right edge at (150,
    // 300) and leaves the left edge at x = 50 alone.
    drag({100, 300}, {200, 300});
    keep();
    EXPECT_EQ(at(50, 100), QColor("#e53935"));
    EXPECT_EQ(at(150, 350), QColor("#e53935"));
    EXPECT_EQ(at(150, 300), QColor(60, 90, 140)) << "the eraser takes back this visit's strokes";
    EXPECT_EQ(at(200, 200), QColor(Qt::white)) << "but not the kept ones";
}

TEST_F(ImageEditorTest, TextIsWrittenInTheMiddle)
{
    openTool(QStringLiteral("متن"), "ImageEditor_text");
    auto* tool = static_cast<TextTool*>(editor()->openTool());
    EXPECT_EQ(tool->layer().label.font.families().first(), QStringLiteral("IRANSansX"));
    EXPECT_EQ(tool->layer().label.align, Qt::AlignHCenter);
    DialogHelpers::type(tool->field(), QStringLiteral("سلام"));
    TestWindow::settle();
    EXPECT_EQ(tool->layer().label.text, QStringLiteral("سلام"));
    EXPECT_EQ(tool->layer().centre, QPointF(300, 200));
    Screenshots::save(window_->window(), "ImageEditor_text_written");
    // Kept to show that placing a text changes no pixel of the picture; only flattening it with
    // its layers does.
    const QImage before = editor()->picture();
    keep();
    EXPECT_EQ(editor()->picture(), before) << "the text stays a layer over the picture";
    ASSERT_EQ(editor()->layers().size(), 1);
    EXPECT_NE(EditorLayer::flatten(editor()->picture(), editor()->layers()), before);

    // "ویرایش" on the selected text opens it again in the text tool; it stays one layer.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->toWidget(QPointF(300, 200)).toPoint());
    press(QStringLiteral("layerEdit"));
    // The editor reuses the tool object from the first visit, so the pointer taken above stays
    // good for the rest of the test.
    ASSERT_EQ(editor()->openTool(), tool);
    EXPECT_EQ(tool->field()->text(), QStringLiteral("سلام"));
    // Typing adds to the text already in the field, which gives the two words joined.
    DialogHelpers::type(tool->field(), QStringLiteral(" دنیا"));
    keep();
    ASSERT_EQ(editor()->layers().size(), 1);
    EXPECT_EQ(editor()->layers().first().label.text, QStringLiteral("سلام دنیا"));

    // A new text starts empty; an empty one places nothing.
    openTool(QStringLiteral("متن"), "ImageEditor_text_again");
    EXPECT_TRUE(tool->field()->text().isEmpty());
    const int steps = editor()->history().size();
    // Pressed directly because keep() would insist on a new step.
    press(QStringLiteral("toolApply"));
    EXPECT_EQ(editor()->history().size(), steps);
    EXPECT_EQ(editor()->layers().size(), 1);
}

TEST_F(ImageEditorTest, AdjustmentsFiltersAndBlurWorkTheWholePicture)
{
    openTool(QStringLiteral("تنظیمات"), "ImageEditor_adjust");
    page_->findChild<QSlider*>(QStringLiteral("روشنایی"))->setValue(40);
    keep();
    EXPECT_GT(at(100, 100).lightness(), QColor(60, 90, 140).lightness());

    openTool(QStringLiteral("فیلتر"), "ImageEditor_filter");
    press(QStringLiteral("filter_Mono"));
    keep();
    // Mono leaves equal red, green and blue, so from here on red alone tells how light a pixel is.
    const QColor grey = at(100, 100);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());

    openTool(QStringLiteral("محو"), "ImageEditor_blur");
    page_->findChild<QSlider*>(QStringLiteral("blurStrength"))->setValue(20);
    keep();
    // Across the edge between the halves the blur leaves a run of in-between greys.
    EXPECT_GT(at(300, 200).red(), at(100, 200).red());
    // Column 300 is the first of the light half: without a blur it would equal column 500 and this
    // check would fail.
    EXPECT_LT(at(300, 200).red(), at(500, 200).red());
    EXPECT_LT(at(295, 200).red(), at(305, 200).red());

    // Back leaves a tool without a step.
    openTool(QStringLiteral("فیلتر"), "ImageEditor_filter_back");
    press(QStringLiteral("filter_Invert"));
    const int steps = editor()->history().size();
    press(QStringLiteral("toolBack"));
    EXPECT_EQ(editor()->openTool(), nullptr);
    EXPECT_EQ(editor()->history().size(), steps);
}

TEST_F(ImageEditorTest, EmojiArePlacedFromTheSharedTable)
{
    openTool(QStringLiteral("ایموجی"), "ImageEditor_emoji");
    auto* tool = static_cast<EmojiTool*>(editor()->openTool());
    EmojiPanel* panel = tool->emojiPanel();
    EXPECT_EQ(panel->searchField()->options().labelText, QStringLiteral("جستجو"));
    EXPECT_EQ(panel->categoryButton(EmojiPanel::recent)->toolTip(), QStringLiteral("اخیر"));
    EXPECT_EQ(panel->categoryButton(0)->toolTip(), QStringLiteral("شکلکها و افراد"));
    panel->setCategory(1);
    panel->choose(0, 0);
    // The layer takes its text from the list the panel is showing, whose first entry was chosen
    // above.
    EXPECT_EQ(tool->layer().label.text, panel->shown().first());
    drag({300, 200}, {450, 300});
    EXPECT_EQ(tool->layer().centre, QPointF(450, 300));
    Screenshots::save(window_->window(), "ImageEditor_emoji_placed");
    keep();

    // A sticker of the stickers tab, from the program's own pictures.
    openTool(QStringLiteral("ایموجی"), "ImageEditor_emoji_again");
    press(QStringLiteral("emojiTab_1"));
    press(QStringLiteral("sticker_store"));
    EXPECT_EQ(tool->layer().kind, EditorLayer::Kind::Sticker);
    // The box is measured before scaling, so its width is multiplied by the layer's scale. The
    // shorter side is 400, a quarter of which is 100.
    EXPECT_NEAR(tool->layer().box().width() * tool->layer().scale, 100, 0.5) << "a quarter of the shorter side";
    Screenshots::save(window_->window(), "ImageEditor_sticker");
    keep();
    ASSERT_EQ(editor()->layers().size(), 2);
    // Compares both layers with the emoji alone, so a difference can come only from the sticker.
    EXPECT_NE(EditorLayer::flatten(editor()->picture(), editor()->layers()),
              EditorLayer::flatten(editor()->picture(), {editor()->layers().first()}))
        << "the sticker is drawn";
}

TEST_F(ImageEditorTest, LayersFollowATurnOfThePicture)
{
    placeEmoji({300, 200}, {450, 300}, "ImageEditor_emoji_turn");
    openTool(QStringLiteral("برش / چرخش"), "ImageEditor_crop_layers");
    press(QStringLiteral("cropRotate"));
    keep();
    ASSERT_EQ(editor()->picture().size(), QSize(400, 600));
    ASSERT_EQ(editor()->layers().size(), 1);
    // A quarter turn clockwise takes (x, y) of the 600 × 400 picture to (400 - y, x).
    EXPECT_NEAR(editor()->layers().first().centre.x(), 100, 0.01);
    // The emoji was at (450, 300), so it moves to (400 - 300, 450) = (100, 450).
    EXPECT_NEAR(editor()->layers().first().centre.y(), 450, 0.01);
    EXPECT_NEAR(editor()->layers().first().angle, 90, 0.01);

    openTool(QStringLiteral("برش / چرخش"), "ImageEditor_crop_flip");
    press(QStringLiteral("cropFlip"));
    keep();
    // The flip mirrors x within the turned picture's width of 400: 400 - 100 = 300.
    EXPECT_NEAR(editor()->layers().first().centre.x(), 300, 0.01);
    // Mirroring turns 90 degrees into -90. Adding 360 before fmod brings such an angle into the
    // range from 0 to 360, here 270.
    EXPECT_NEAR(std::fmod(editor()->layers().first().angle + 360, 360), 270, 0.01) << "a flipped emoji is not mirrored";
}

TEST_F(ImageEditorTest, CropToolScreenshot)
{
    openTool(QStringLiteral("برش / چرخش"), "ImageEditor_crop");
    press(QStringLiteral("cropRatio"));
    press(QStringLiteral("ratio_4*3"));
    Screenshots::save(window_->window(), "ImageEditor_crop_ratio");
    keep();
    // The full height of 400 stays, and 400 × 4 / 3 = 533.3 gives a width of 533.
    EXPECT_EQ(editor()->picture().size(), QSize(533, 400));
}

// A logo small enough to be stored as it is, so the saved pixels can be checked exactly.
class ImageEditorSaveTest : public ImageEditorTest {
protected:
    QSize pictureSize() const override { return {340, 220}; }

    void click(const QPointF& point)
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvas()->toWidget(point).toPoint());
        TestWindow::settle();
    }
};

// Colours equal but for the rounding of blending.
::testing::AssertionResult sameColour(const QColor& got, const QColor& wanted)
{
    // Each channel may be off by up to 3, but the saved pixel has to be fully opaque.
    if (qAbs(got.red() - wanted.red()) <= 3 && qAbs(got.green() - wanted.green()) <= 3
        && qAbs(got.blue() - wanted.blue()) <= 3 && got.alpha() == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.name().toStdString() << " is not " << wanted.name().toStdString();
}

TEST_F(ImageEditorSaveTest, LayersAreMovedTurnedFadedAndRemovedUntilTheSave)
{
    // A text on a box, and an emoji dragged to the light half.
    openTool(QStringLiteral("متن"), "ImageEditor_layers_text");
    auto* text = static_cast<TextTool*>(editor()->openTool());
    DialogHelpers::type(text->field(), QStringLiteral("فروش ویژه"));
    page_->findChild<QSlider*>(QStringLiteral("اندازه فونت"))->setValue(60);
    press(QStringLiteral("textBackground"));
    const QRectF box = text->layer().box();
    // The box has to be clearly wider than tall, or the pixels checked after the save could not
    // tell a turned box from an unturned one.
    ASSERT_GT(box.width(), box.height() * 1.5);
    keep();
    placeEmoji({170, 110}, {270, 160}, "ImageEditor_layers_emoji");
    ASSERT_EQ(editor()->layers().size(), 2);
    // Keeping a tool's work leaves no layer selected, which is -1.
    EXPECT_EQ(editor()->layerBar()->selected(), -1);

    // A tap selects the text; a drag moves it, which undo and redo take back and again.
    click({170, 110});
    // Layers are numbered in the order they were placed: the text is 0, the emoji 1.
    EXPECT_EQ(editor()->layerBar()->selected(), 0);
    Screenshots::save(window_->window(), "ImageEditor_layers_selected");
    drag({170, 110}, {85, 110});
    // Reads the layer anew on each call, since moves, undo and redo change it.
    const auto centre = [&] { return editor()->layers().first().centre; };
    // A drag goes through whole widget pixels, so the position is exact to about one pixel; the
    // undo below brings back the stored value and is checked more tightly.
    EXPECT_NEAR(centre().x(), 85, 1);
    EXPECT_NEAR(centre().y(), 110, 1);
    press(QStringLiteral("editorUndo"));
    EXPECT_NEAR(centre().x(), 170, 0.01);
    press(QStringLiteral("editorRedo"));
    EXPECT_NEAR(centre().x(), 85, 1);

    // Turned a quarter clockwise and halved by one drag about its centre.
    click(centre());
    press(QStringLiteral("layerTurn"));
    // The pointer goes from 60 to the right of the centre to 30 below it. Its direction turns by
    // 90 degrees clockwise, as y points down, and its distance falls from 60 to 30, which gives
    // the scale 0.5.
    drag(centre() + QPointF(60, 0), centre() + QPointF(0, 30));
    EXPECT_NEAR(editor()->layers().first().angle, 90, 1.5);
    EXPECT_NEAR(editor()->layers().first().scale, 0.5, 0.02);
    Screenshots::save(window_->window(), "ImageEditor_layers_turned");

    // Faded to a half in one step, however long the slider is dragged.
    press(QStringLiteral("layerFade"));
    auto* fade = page_->findChild<QSlider*>(QStringLiteral("layerOpacity"));
    ASSERT_TRUE(fade->isVisible());
    // Two slider changes follow, 70 and then 50, and together they may add only one step.
    const int steps = editor()->history().size();
    fade->setValue(70);
    fade->setValue(50);
    EXPECT_EQ(editor()->history().size(), steps + 1);
    EXPECT_DOUBLE_EQ(editor()->layers().first().opacity, 0.5);
    Screenshots::save(window_->window(), "ImageEditor_layers_faded");

    // The emoji is removed from the main toolbar, whose "حذف" works only on a selected layer.
    click({270, 160});
    EXPECT_EQ(editor()->layerBar()->selected(), 1);
    press(QStringLiteral("editorRemove"));
    ASSERT_EQ(editor()->layers().size(), 1);
    // Removing the layer also ends its selection, so the button is disabled again.
    EXPECT_FALSE(page_->findChild<QAbstractButton*>(QStringLiteral("editorRemove"))->isEnabled());
    EXPECT_EQ(editor()->picture().pixelColor(270, 160), light) << "layers never touch the picture before the save";

    // The page closes with the save: its layer is taken first.
    const EditorLayer kept = editor()->layers().first();
    press(QStringLiteral("editorDone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saved_.isNull(); }, 10000));
    ASSERT_EQ(saved_.size(), QSize(340, 220));
    // Takes a point in the layer's own coordinates, with its centre as the origin, and maps it
    // through the layer's turn, scale and position to a pixel of the saved picture.
    const auto savedAt = [&](const QPointF& local) {
        const QPoint point = kept.transform().map(local).toPoint();
        return saved_.pixelColor(point);
    };
    // The box, black at 2/3 alpha, faded to a half: a third darker than the picture.
    const QColor faded(qRound(dark.red() * 2 / 3.0), qRound(dark.green() * 2 / 3.0), qRound(dark.blue() * 2 / 3.0));
    EXPECT_TRUE(sameColour(savedAt({0, box.top() + 6}), faded)) << "its edge, turned to the right of its centre";
    EXPECT_TRUE(sameColour(savedAt({box.right() - 6, 0}), faded)) << "its end, turned below its centre";
    // After the quarter turn the box's long axis stands upright, so its right end keeps the x of
    // the centre, 85.
    EXPECT_NEAR(kept.transform().map(QPointF(box.right(), 0)).x(), 85, 1.5);
    // Where the text would stand unturned, or unshrunk, or unmoved, and where the emoji was.
    EXPECT_TRUE(sameColour(saved_.pixelColor(85 + box.width() / 4 - 5, 110), dark)) << "unturned";
    // At scale 0.5 the upright box ends a quarter of its full width below the centre, so 10 pixels
    // further the picture shows. At full size the box would reach half its width and cover this
    // point.
    EXPECT_TRUE(sameColour(saved_.pixelColor(85, 110 + box.width() / 4 + 10), dark)) << "unshrunk";
    // A box still centred at (170, 110) could reach into the light half here; moved to x = 85 and
    // turned, it leaves the picture's colour.
    EXPECT_TRUE(sameColour(saved_.pixelColor(250, 110), light)) << "unmoved";
    EXPECT_TRUE(sameColour(saved_.pixelColor(270, 160), light)) << "the removed emoji";
}

} // namespace
