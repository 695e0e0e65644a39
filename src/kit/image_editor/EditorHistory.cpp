/*
 * Moves an index through a list of states for undo and redo, so no state is rebuilt.
 */
#include "kit/image_editor/EditorHistory.h"

void EditorHistory::reset(const QImage& image)
{
    steps_ = {EditorStep{.picture = image}};
    index_ = 0;
}

void EditorHistory::push(const EditorStep& step)
{
    // Cuts off undone steps: with 5 steps and index_ 2, 3 remain before the append.
    steps_.resize(index_ + 1);
    steps_.append(step);
    // The starting picture counts as no step.
    while (steps_.size() > maxSteps + 1)
        steps_.removeFirst();
    index_ = steps_.size() - 1;
}

void EditorHistory::amend(const EditorStep& step)
{
    steps_[index_] = step;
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
