#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Qt's texts as GoogleTest prints them in a failure: readable, not as their bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
