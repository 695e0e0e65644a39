#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The 65 staff rights as the staff editor shows them: key, label, section and kind, in the
// editor's order (the order on the wire is Access::rights()).
class StaffRights {
public:
    enum class Section { Special, AddOns, Add, View, Edit };

    struct Right {
        QString key;
        QString label;
        Section section;
        bool threeWay;  // 0 none, 1 own rows, 2 all; else 0 not allowed, 1 allowed
    };

    static const QList<Right>& all();
    // The rights of one section, in order.
    static QList<Right> of(Section section);
    // The heading of a section in the narrow layout.
    static QString title(Section section);

    // The levels of a rights text from the server: each of the 65 keys read as text with
    // Test::tInt, so a missing key or an unreadable value is 0; other keys are not used.
    static QHash<QString, int> loadPermissions(const QString& json);
};
