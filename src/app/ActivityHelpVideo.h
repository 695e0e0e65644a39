#pragma once

#include <QList>
#include <QString>

#include "app/ServerPage.h"

// The help videos, read from the maker's server each time the page opens, with the way to
// the frequently asked questions. A video offers the places it can be watched.
class ActivityHelpVideo : public ServerPage {
    Q_OBJECT
public:
    struct Video {
        QString description;
        QString link;  // several links joined by "#"
    };

    explicit ActivityHelpVideo(QWidget* parent = nullptr);

    const QList<Video>& videos() const { return arrayAll_; }
    // The list of places to watch one video, in the order Instagram, YouTube, Aparat.
    static void openPopUp(const QString& title, const QString& link);

protected:
    void load() override;
    QWidget* content() override;

private:
    QList<Video> arrayAll_;
};
