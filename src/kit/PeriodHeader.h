#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/Period.h"

class QWidget;

// What a list's period head holds besides the choice itself.
struct PeriodHeaderOptions {
    QString key{};               // the period choice's object name
    QWidget* from = nullptr;     // the range fields, shown at option 4; the page keeps them
    QWidget* to = nullptr;
    QWidget* rangeEnd = nullptr;  // after the fields, as a rule the button that applies them
    QString label{};              // the period's days, under the choice when not empty
    QString labelKey{};
    QList<QWidget*> below{};      // the page's own filters, last
};

// The head of a list narrowed by a period: "زمان: " and the five period choices centred,
// at option 4 the range in a centred row up to 440 wide, then the label and `below`.
class PeriodHeader {
public:
    static QWidget* make(int option, std::function<void(int)> onChoose, const PeriodHeaderOptions& options);
    // The range's row alone: the two fields sharing its width and `end` after them, centred.
    static QWidget* range(QWidget* from, QWidget* to, QWidget* end = nullptr);
    // Period::between of the range's typed days; a refused range is said in a message.
    static std::optional<Period> typed(const QString& fromText, const QString& toText);
    // The message of a range whose start lies after its end.
    static void sayReversed();
};
