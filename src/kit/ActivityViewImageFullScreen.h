#pragma once

#include <QNetworkAccessManager>

#include "kit/Activity.h"

class ZoomImageView;
class QToolButton;

// A picture on a page of its own, zoomable, with close and share buttons. The path is a
// picture file, or a link ("http…") loaded from the network.
class ActivityViewImageFullScreen : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewImageFullScreen(const QString& path, QWidget* parent = nullptr);

    ZoomImageView* view() const { return view_; }
    QToolButton* closeButton() const { return close_; }
    QToolButton* shareButton() const { return share_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();

    QString path_;
    ZoomImageView* view_;
    QToolButton* close_;
    QToolButton* share_;
    QNetworkAccessManager network_;
};
