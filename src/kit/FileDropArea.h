#pragma once

#include <QWidget>

#include <functional>

// An area that takes files dropped on it: the first dropped file's path goes to the
// callback, the others are ignored. It shows the attention colour while files are over it.
class FileDropArea : public QWidget {
    Q_OBJECT
public:
    explicit FileDropArea(std::function<void(const QString& path)> onDropped, QWidget* parent = nullptr);

    bool dragOver() const { return dragOver_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDragOver(bool over);

    std::function<void(const QString&)> onDropped_;
    bool dragOver_ = false;
};
