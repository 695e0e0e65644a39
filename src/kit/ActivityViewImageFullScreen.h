#pragma once

#include <QNetworkAccessManager>

#include "kit/Activity.h"

class ZoomImageView;
class QToolButton;

// A picture on a page of its own, zoomable, with a close button and, for a file, a share
// button. The path is a picture file, or a link ("http…") loaded from the network.
class ActivityViewImageFullScreen : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewImageFullScreen(const QString& path, QWidget* parent = nullptr);

    ZoomImageView* view() const { return view_; }
    QToolButton* closeButton() const { return close_; }
    // None for a picture from the network.
    QToolButton* shareButton() const { return share_; }

protected:
    void load() override;
    QWidget* frame() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool remote() const;

    QString path_;
    ZoomImageView* view_;
    QToolButton* close_ = nullptr;
    QToolButton* share_ = nullptr;
    QNetworkAccessManager network_;
};
