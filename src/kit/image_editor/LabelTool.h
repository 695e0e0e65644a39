#pragma once

#include "kit/image_editor/EditorLabel.h"
#include "kit/image_editor/EditorTool.h"

// A tool that places one text on the picture: it starts in the middle and a drag moves it.
class LabelTool : public EditorTool {
    Q_OBJECT
public:
    using EditorTool::EditorTool;

    void begin(const QImage& image) override;
    QFuture<QImage> apply() override;
    const EditorLabel& label() const { return label_; }

protected:
    // Called at the start; the tool sets its label's looks.
    virtual void prepare(EditorLabel& label) = 0;
    void redraw();
    QImage withLabel() const;

    QImage base_;
    EditorLabel label_;

private:
    QPointF grab_;
};
