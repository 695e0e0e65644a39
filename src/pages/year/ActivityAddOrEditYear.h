#pragma once

#include <optional>

#include "kit/Activity.h"

class MyEditText;

// One fiscal year's title and description (edit mode), or, without a year, the closing of
// the selected year into a new one: a backup first, then the new year's title, then the
// start password and a confirmation. Administrators only.
class ActivityAddOrEditYear : public Activity {
    Q_OBJECT
public:
    explicit ActivityAddOrEditYear(std::optional<qint64> yearId = std::nullopt, QWidget* parent = nullptr);

    MyEditText* titleField() const { return title_; }
    MyEditText* infoField() const { return info_; }
    bool backupMade() const { return backupMade_; }

protected:
    bool denied() const override;
    // The year's title and description into the fields.
    void load() override;
    QWidget* frame() override;

private:
    QWidget* closingForm();
    void save();
    void backUp();
    void startClosing();

    std::optional<qint64> id_;
    // Set only once this page's backup handed back an archive.
    bool backupMade_ = false;
    MyEditText* title_;
    MyEditText* info_;
};
