#pragma once

#include <QWidget>

// The sync section of the settings page, open to every user: download everything again,
// send everything again, and the repair that recomputes every derived total.
class SyncSection : public QWidget {
    Q_OBJECT
public:
    explicit SyncSection(QWidget* parent = nullptr);
};
