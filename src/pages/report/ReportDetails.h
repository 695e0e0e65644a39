#pragma once

#include "kit/list/ListPage.h"

class MemoryListModel;

// The rows of the named report last dispatched (Report::arrayAll), under its title: each
// row opens its record's page. The page draws what it is given; it neither reads nor sorts.
class ReportDetails : public ListPage {
    Q_OBJECT
public:
    explicit ReportDetails(QWidget* parent = nullptr);

    // Back from a record's page: the same rows drawn again, pictures included.
    void onResume() override;

private:
    QWidget* row(int index);
    void open(int index);

    MemoryListModel* model_;
};
