#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QVBoxLayout;
class QWidget;

// Holds the frame a page is drawn in and swaps in each new drawing. The page's kept
// controls (edit fields, image views) outlive the frames: one that a drawing leaves out
// waits on the page, unseen, and the one that had the keyboard has it again afterwards,
// with its cursor where it was.
class FrameHost : public QObject {
    Q_OBJECT
public:
    // Fills `page` from edge to edge.
    explicit FrameHost(QWidget* page);

    void keep(QWidget* control);
    // Builds the next frame and shows it in place of the current one.
    void draw(const std::function<QWidget*()>& build);
    QWidget* frame() const { return frame_; }

private:
    QWidget* page_;
    QVBoxLayout* layout_;
    QPointer<QWidget> frame_;
    QList<QPointer<QWidget>> kept_;
};
