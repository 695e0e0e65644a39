#pragma once

#include <QList>
#include <functional>

#include "data/Tables.h"

struct PersonGroup_i {
    qint64 ID{};
    QString NAME{};
    QString EMOJI{};
    qint64 TYPE{};
    bool REMOVE{};
};

struct PersonGroupArrayOptions {
    bool mustReload{};
};

// Table `person_group`: groups of persons.
class PersonGroup : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("person_group");
    static inline const QString ID = QStringLiteral("person_group_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString TYPE = QStringLiteral("type");
    static inline const QString PARENT = QStringLiteral("parent");
    static inline const QString EMOJI = QStringLiteral("emoji");
    static inline const QString preImageName = QStringLiteral("person_group_");

    // A group whose sub-groups go with it when it is removed.
    static constexpr qint64 TYPE_WITH_SUBGROUPS = 1;

    // The table described once: columns, types and the members of PersonGroup_i they fill.
    static const ColumnList<PersonGroup_i>& columns();
    QList<Colume> first_columes() const override;

    // Groups 1 "مشتری" and 2 "فروشنده", unless group 1 exists, removed or not.
    static void createDefGroups();

    // The first row with this identifier, removed or not; the empty record when none.
    static PersonGroup_i getInstance(qint64 id);
    // The cached live groups; built on first use and rebuilt only when asked to.
    static QList<PersonGroup_i> getPersonGroupArray(const PersonGroupArrayOptions& options = {});
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    static inline const ColumnValue<QString> getEmoji{TABLE, EMOJI};
    static inline const ColumnValue<qint64> getType{TABLE, TYPE};
    // Persons keep the removed group's identifier; its name still answers.
    static void remove(qint64 id);
    // The person list's group filter: the groups whose persons it shows (none: everyone).
    // It lasts for the program's run, so a person page's chip can set it for the list.
    static QList<qint64>& personListFilter();
    // Chips of the groups, selected, each with a close mark that hands its group to
    // onClose; nullptr for an empty list.
    static QWidget* getTagsWidget(const QList<qint64>& ids, std::function<void(qint64)> onClose);
};
