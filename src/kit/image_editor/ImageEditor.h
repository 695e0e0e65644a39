#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

#include "kit/image_editor/EditorHistory.h"

class EditorCanvas;
class EditorTool;
class MyBtn;
class QStackedWidget;

struct ImageEditorOptions {
    std::function<void(const QByteArray& png)> onDone{};  // the finished picture
    std::function<void()> onLeave{};                      // the user left without it
};

// The full-page picture editor: drawing, text, crop and rotate, adjustments, filters,
// blur and emoji, with undo and redo. "تأیید" hands back the picture as PNG of at most
// 2000 × 2000; leaving asks first and hands back nothing.
class ImageEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxSide = 2000;

    explicit ImageEditor(const ImageEditorOptions& options, QWidget* parent = nullptr);

    // The picture to edit; larger ones are shrunk to fit 2000 × 2000 first.
    void load(const QImage& image);
    const QImage& picture() const { return history_.current(); }
    const EditorHistory& history() const { return history_; }
    EditorCanvas* canvas() const { return canvas_; }

    const QList<EditorTool*>& tools() const { return tools_; }
    EditorTool* openTool() const { return open_; }
    void openTool(EditorTool* tool);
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
    void showPicture();

    ImageEditorOptions options_;
    EditorHistory history_;
    EditorCanvas* canvas_;
    QStackedWidget* bottom_;
    QList<EditorTool*> tools_;
    EditorTool* open_ = nullptr;
    QList<MyBtn*> mainButtons_;  // undo, redo, confirm: only without an open tool
};
