#pragma once

#include "kit/image_editor/EditorLayer.h"
#include "kit/image_editor/EditorTool.h"

// A tool that places a layer (a text, an emoji or a sticker) or changes one: a new layer
// starts in the middle of the picture, and a drag moves it.
class LayerTool : public EditorTool {
    Q_OBJECT
public:
    using EditorTool::EditorTool;

    void begin(const EditorStep& step, int layer) override;
    QFuture<EditorStep> apply() override;
    const EditorLayer& layer() const { return layer_; }
    // Whether the tool changes layers of that kind.
    virtual bool edits(EditorLayer::Kind kind) const = 0;

protected:
    // Gives a new layer the tool's starting looks.
    virtual void prepare() = 0;
    // Shows the looks of a layer being changed on the panel.
    virtual void present() = 0;
    // The side a new layer starts at: a quarter of the picture's shorter side.
    int startSide() const;
    void redraw();

    EditorLayer layer_;

private:
    // The step's layers with the tool's layer in its place.
    QList<EditorLayer> withLayer() const;

    EditorStep step_;
    int index_ = -1;  // of the changed layer; -1 for a new one
    QPointF grab_;
};
