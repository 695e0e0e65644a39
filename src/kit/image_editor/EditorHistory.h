#pragma once

#include <QImage>
#include <QList>

#include "kit/image_editor/EditorLayer.h"

// One state of the edited picture: its pixels and the layers placed on it.
struct EditorStep {
    QImage picture{};
    QList<EditorLayer> layers{};
};

// The editor's states, one per step, for undo and redo. The oldest steps are dropped
// past the limit; pictures share their pixels until they differ.
class EditorHistory {
public:
    static constexpr int maxSteps = 1000;

    void reset(const QImage& image);
    // A new step; whatever was undone before it is gone.
    void push(const EditorStep& step);
    // Replaces the current step, so that a run of small changes (a slider's drag) is one step.
    void amend(const EditorStep& step);
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ + 1 < steps_.size(); }
    void undo();
    void redo();
    const EditorStep& current() const { return steps_.at(index_); }
    int size() const { return int(steps_.size()); }

private:
    QList<EditorStep> steps_{EditorStep()};
    qsizetype index_ = 0;
};
