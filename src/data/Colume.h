#pragma once

#include <QString>

// One column of a table: its name and its SQL type with default, written into
// CREATE TABLE and ALTER TABLE verbatim.
struct Colume {
    QString name{};
    QString type{};
};
