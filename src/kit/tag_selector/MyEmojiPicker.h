#pragma once

#include <functional>

#include "kit/Activity.h"

class EmojiPanel;

// The page on which the user picks one emoji (for a tag or a group). A pick is handed
// to the callback once and closes the page; leaving it otherwise picks nothing.
class MyEmojiPicker : public Activity {
    Q_OBJECT
public:
    explicit MyEmojiPicker(std::function<void(const QString&)> onChosen, QWidget* parent = nullptr);

    EmojiPanel* panel() const { return panel_; }

protected:
    QWidget* frame() override;

private:
    void chosen(const QString& emoji);

    std::function<void(const QString&)> onChosen_;
    EmojiPanel* panel_;
};
