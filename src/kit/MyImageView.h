#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>

#include "data/utils/Img.h"

struct MyImageViewOptions {
    bool circle_mode = false;                    // a circle instead of a square of radius 12
    bool edit_mode = false;                      // a tap or a drop picks a new picture
    std::function<void()> finishWorkAfterCrop{}; // after a new picture was taken over
    QIcon icon{};                                // placeholder; null: the add-a-photo outline
    int size = 50;
};

// The picture of one record (the path of its file, "f" for none yet) or the business's
// logo, stamp or signature ("logo", "stamp", "sign"). A record picture missing on this
// device is fetched from the server while it is drawn, once for each version of the
// record. In edit mode a picked or dropped picture goes through the crop page first;
// the owning page stores it with the record through Img::saveImage(view->pick(), …).
// Pages keep their view through their rebuilds: the path and the changed flag are the
// view's own.
class MyImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr double largestSide = 1000;

    explicit MyImageView(const QString& path, const MyImageViewOptions& options = {}, QWidget* parent = nullptr);

    ImagePick pick() const { return {.path = path_, .changed = changed_}; }
    const QByteArray& bytes() const { return bytes_; }
    bool dragOver() const { return dragOver_; }
    const MyImageViewOptions& options() const { return options_; }

    static bool isLogoStamp(const QString& path);
    // The picture's name: the file name without ".jpg" (product_12).
    static QString imageName(const QString& path);
    // Fetches a missing record picture from the server when this version of the record
    // has not been asked for; at most one request per picture at a time. stored runs
    // once the file or the stamp is kept.
    static void save_img(const QString& path, std::function<void()> stored);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void _loadBase64FromLogo();
    void _buildImage(QPainter& painter);
    void _pickImage();
    void takeFile(const QString& file);
    void _loadToCrop(const QByteArray& bytes);
    void openImageInPopup();
    void setDragOver(bool over);

    MyImageViewOptions options_;
    QString path_;
    QByteArray bytes_;
    bool changed_ = false;
    bool dragOver_ = false;
};
