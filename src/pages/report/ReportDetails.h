#pragma once

#include "kit/list/ListPage.h"

class MemoryListModel;

// The rows of the named report last dispatched (Report::arrayAll), under its title: each
// row opens its record's page. The page draws what it is given; it neither reads nor sorts,
// and draws it again when one of its records is written.
class ReportDetails : public ListPage {
    Q_OBJECT
public:
    explicit ReportDetails(QWidget* parent = nullptr);

private:
    QWidget* row(int index);
    void open(int index);

    MemoryListModel* model_;
};
