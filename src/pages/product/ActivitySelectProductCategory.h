#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "kit/Activity.h"
#include "kit/tag_selector/Tags.h"

class MyTagSelector;

// The page on which the user chooses a product group with its sub-group, and tags; in
// full mode groups and tags are also created and edited from here. The apply button
// hands the choice to the callback and closes the page; leaving it otherwise hands
// nothing back.
class ActivitySelectProductCategory : public Activity {
    Q_OBJECT
public:
    using Callback = std::function<void(qint64 group, qint64 subGroup, const QList<qint64>& tags)>;

    struct Struct_Sub {
        qint64 id{};
        QString name{};
    };
    struct Struct_Main {
        qint64 id{};
        QString name{};
        QList<Struct_Sub> subs{};
    };

    ActivitySelectProductCategory(Callback callback, qint64 group, qint64 subGroup, bool selectMode = false,
                                  const QList<qint64>& selected_tags = {}, QWidget* parent = nullptr);

    qint64 group() const { return group_; }
    qint64 subGroup() const { return subGroup_; }
    const QList<Struct_Main>& arrayAll() const { return arrayAll_; }
    const QList<Tags>& tags() const { return *tags_; }
    MyTagSelector* tagSelector() const { return tagSelector_; }

    // A tap on a sub-group's line: chooses it, or clears the choice when it was chosen.
    void chooseSubGroup(qint64 group, qint64 subGroup);
    void apply();

protected:
    // Reads groups, sub-groups and tags afresh, the tags as the page was opened with them.
    void load() override;
    QWidget* frame() override;

private:
    QWidget* groupSection();
    QWidget* groupRow(const Struct_Main& group);
    QWidget* buildExpandableContent(const Struct_Main& group);
    QWidget* createButton();
    void openGroupForm(qint64 id);

    Callback callback_;
    qint64 group_;
    qint64 subGroup_;
    const bool selectMode_;
    const QList<qint64> selectedTags_;
    QList<Struct_Main> arrayAll_;
    std::shared_ptr<QList<Tags>> tags_;
    MyTagSelector* tagSelector_ = nullptr;
};
