#pragma once

#include <QImage>
#include <QList>

// The editor's pictures, one per step, for undo and redo. The oldest steps are dropped
// past the limit; pictures share their pixels until they differ.
class EditorHistory {
public:
    static constexpr int maxSteps = 1000;

    void reset(const QImage& image);
    // A new step; whatever was undone before it is gone.
    void push(const QImage& image);
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ + 1 < steps_.size(); }
    void undo();
    void redo();
    const QImage& current() const { return steps_.at(index_); }
    int size() const { return int(steps_.size()); }

private:
    QList<QImage> steps_{QImage()};
    qsizetype index_ = 0;
};
