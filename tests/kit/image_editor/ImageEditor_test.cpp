#include <QBuffer>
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
#include "kit/image_editor/TextTool.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// A picture with a dark left half and a light right half.
QByteArray picture()
{
    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(QColor(60, 90, 140));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 300; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(230, 200, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ImageEditorTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        window_ = std::make_unique<TestWindow>();
        page_ = new MyCrop2(QStringLiteral("logo"), picture(), [](const MyCrop2::Result&) {});
        window_->navi()->push(page_);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor()->picture().isNull(); }, 10000));
    }
    void TearDown() override
    {
        window_.reset();
        AccountFixture::TearDown();
    }

    ImageEditor* editor() const { return page_->editor(); }
    EditorCanvas* canvas() const { return editor()->canvas(); }

    void press(const QString& key)
    {
        auto* button = page_->findChild<QAbstractButton*>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }

    void openTool(const QString& title, const char* shot)
    {
        press(QStringLiteral("tool_") + title);
        ASSERT_NE(editor()->openTool(), nullptr);
        EXPECT_EQ(editor()->openTool()->title(), title);
        Screenshots::save(window_->window(), QString::fromLatin1(shot));
    }

    // Keeps the tool's work and waits for it when it runs on a worker thread.
    void keep()
    {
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
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(canvas(), a + (b - a) * i / 5);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, b);
        TestWindow::settle();
    }

    QColor at(int x, int y) const { return editor()->picture().pixelColor(x, y); }

    std::unique_ptr<TestWindow> window_;
    MyCrop2* page_ = nullptr;
};

TEST_F(ImageEditorTest, DrawingStrokesUndoRedoAndKeep)
{
    Screenshots::save(window_->window(), "ImageEditor_main");
    openTool(QStringLiteral("نقاشی"), "ImageEditor_draw");
    auto* tool = static_cast<DrawTool*>(editor()->openTool());
    EXPECT_EQ(tool->mode(), DrawTool::Mode::Free);
    drag({100, 200}, {500, 200});
    ASSERT_EQ(tool->strokes().size(), 1);
    press(QStringLiteral("drawUndo"));
    EXPECT_TRUE(tool->strokes().isEmpty());
    press(QStringLiteral("drawRedo"));
    EXPECT_EQ(tool->strokes().size(), 1);
    keep();
    EXPECT_EQ(at(200, 200), QColor(Qt::white)) << "the stroke is white by default";
    EXPECT_EQ(at(200, 100), QColor(60, 90, 140));

    // The rectangle mode with the red swatch; the eraser brings the picture back.
    press(QStringLiteral("tool_نقاشی"));
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("drawMode_%1").arg(int(DrawTool::Mode::Rectangle))),
                      Qt::LeftButton);
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("colour_#e53935")), Qt::LeftButton);
    drag({50, 50}, {150, 350});
    QTest::mouseClick(page_->findChild<QAbstractButton*>(QStringLiteral("drawMode_%1").arg(int(DrawTool::Mode::Eraser))),
                      Qt::LeftButton);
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
    EXPECT_EQ(tool->label().font.families().first(), QStringLiteral("IRANSansX"));
    EXPECT_EQ(tool->label().align, Qt::AlignHCenter);
    DialogHelpers::type(tool->field(), QStringLiteral("سلام"));
    TestWindow::settle();
    EXPECT_EQ(tool->label().text, QStringLiteral("سلام"));
    EXPECT_EQ(tool->label().centre, QPointF(300, 200));
    Screenshots::save(window_->window(), "ImageEditor_text_written");
    const QImage before = editor()->picture();
    keep();
    EXPECT_NE(editor()->picture(), before);
    EXPECT_EQ(at(20, 20), QColor(60, 90, 140));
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
    const QColor grey = at(100, 100);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());

    openTool(QStringLiteral("محو"), "ImageEditor_blur");
    page_->findChild<QSlider*>(QStringLiteral("blurStrength"))->setValue(20);
    keep();
    // Across the edge between the halves the blur leaves a run of in-between greys.
    EXPECT_GT(at(300, 200).red(), at(100, 200).red());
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
    EXPECT_EQ(tool->label().text, panel->shown().first());
    drag({300, 200}, {450, 300});
    EXPECT_EQ(tool->label().centre, QPointF(450, 300));
    Screenshots::save(window_->window(), "ImageEditor_emoji_placed");
    keep();
}

TEST_F(ImageEditorTest, CropToolScreenshot)
{
    openTool(QStringLiteral("برش / چرخش"), "ImageEditor_crop");
    press(QStringLiteral("cropRatio"));
    press(QStringLiteral("ratio_4*3"));
    Screenshots::save(window_->window(), "ImageEditor_crop_ratio");
    keep();
    EXPECT_EQ(editor()->picture().size(), QSize(533, 400));
}

} // namespace
