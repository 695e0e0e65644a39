#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

#include "kit/image_editor/EditorHistory.h"

class EditorCanvas;
class EditorTool;
class LayerBar;
class MyBtn;
class QStackedWidget;

struct ImageEditorOptions {
    std::function<void(const QByteArray& png)> onDone{};  // the finished picture
    std::function<void()> onLeave{};                      // the user left without it
};

// The full-page picture editor: drawing, text, crop and rotate, adjustments, filters,
// blur and emoji, with undo and redo. Texts, emoji and stickers stay layers over the
// picture until "تأیید" draws them into it and hands back the picture as PNG of at most
// 2000 × 2000; leaving asks first and hands back nothing.
class ImageEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxSide = 2000;

    explicit ImageEditor(const ImageEditorOptions& options, QWidget* parent = nullptr);

    // The picture to edit; larger ones are shrunk to fit 2000 × 2000 first.
    void load(const QImage& image);
    // The picture's pixels, without the layers over it.
    const QImage& picture() const { return history_.current().picture; }
    const QList<EditorLayer>& layers() const { return history_.current().layers; }
    const EditorHistory& history() const { return history_; }
    EditorCanvas* canvas() const { return canvas_; }
    LayerBar* layerBar() const { return layers_; }

    const QList<EditorTool*>& tools() const { return tools_; }
    EditorTool* openTool() const { return open_; }
    // layer: the layer the tool changes, or -1.
    void openTool(EditorTool* tool, int layer = -1);
    // Keeps the open tool's work (as a new step) or drops it, and closes the tool.
    void keepTool();
    void dropTool();

    void undo();
    void redo();
    void confirm();
    // Asks "خروج از ویرایشگر تصویر؟" and leaves on "تأیید".
    void leave();

private:
    QWidget* topBar();
    QWidget* toolBar();
    void editLayer(int layer);
    // Shows the current step and the bar that goes with it.
    void showPicture();

    ImageEditorOptions options_;
    EditorHistory history_;
    EditorCanvas* canvas_;
    LayerBar* layers_;
    QStackedWidget* bottom_;
    QWidget* toolBar_ = nullptr;
    QList<EditorTool*> tools_;
    EditorTool* open_ = nullptr;
    QList<MyBtn*> mainButtons_;  // undo, redo, confirm, remove: only without an open tool
};
