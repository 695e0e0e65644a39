#pragma once

#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyEditText;

// Adds, edits or removes one product tag: a name and an optional emoji.
class ActivityAddOrEditTag : public Activity {
    Q_OBJECT
public:
    // id 0 adds a new tag.
    explicit ActivityAddOrEditTag(qint64 id, QWidget* parent = nullptr);

    MyEditText* nameField() const { return edtName_; }
    MyEditText* emojiField() const { return edtEmoji_; }

    void save();
    void removePopup();

protected:
    void load() override;
    QWidget* frame() override;

private:
    void openEmojiPicker();

    qint64 id_;
    bool isEdit_;
    PageForm form_;
    MyEditText* edtName_ = nullptr;
    MyEditText* edtEmoji_ = nullptr;
};
