#pragma once

#include "pages/online/OnlineSlotsPage.h"

// The online shop's slider: up to five banner pictures at the top of the web shop's home
// page, each given by the direct link of a picture already on the web and the link of the
// page a click leads to.
class ActivityOnlineSliders : public OnlineSlotsPage {
    Q_OBJECT
public:
    explicit ActivityOnlineSliders(QWidget* parent = nullptr);

    // The first forbidden character, destination before picture slot by slot, stops it;
    // else the complete slots in order replace the server's slides, at least one of them.
    void save() override;

protected:
    QList<QWidget*> notes() const override;
};
