#include "kit/image_editor/EditorHistory.h"

void EditorHistory::reset(const QImage& image)
{
    steps_ = {image};
    index_ = 0;
}

void EditorHistory::push(const QImage& image)
{
    steps_.resize(index_ + 1);
    steps_.append(image);
    // The starting picture counts as no step.
    while (steps_.size() > maxSteps + 1)
        steps_.removeFirst();
    index_ = steps_.size() - 1;
}

void EditorHistory::undo()
{
    if (canUndo())
        --index_;
}

void EditorHistory::redo()
{
    if (canRedo())
        ++index_;
}
