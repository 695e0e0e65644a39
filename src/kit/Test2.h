#pragma once

#include <QtGlobal>

class QLineEdit;

// Number readers on text-entry controls: the tolerant readers of Test on the current text.
class Test2 {
public:
    static double getDouble(const QLineEdit& field);
    static qint64 getInt(const QLineEdit& field);
};
