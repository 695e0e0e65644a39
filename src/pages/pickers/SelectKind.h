#pragma once

#include <QIcon>
#include <QString>
#include <functional>

#include "pages/pickers/SelectStruct.h"

// What the selection page shows of one kind of record besides its rows: the title, the
// glyph of rows without a picture, where the record pictures are, the add-new, the loader
// and the table its rows come from.
struct SelectKind {
    QString title{};
    QIcon icon{};
    QString imagePrefix{};    // the table and "_"; empty: the kind has no pictures
    QString table{};          // a commit to it reads the rows again; empty: fixed rows
    // The add-new, offered only when its form exists (its role is filled).
    QString addText{};
    QIcon addIcon{};
    // Opens the add form; onSaved receives a record the form saved, when the form tells it
    // (the person form alone does).
    std::function<QWidget*(std::function<void(qint64 savedId)> onSaved)> addPage{};
    // Only the person add-new can end a single choice with the new record.
    bool addEndsChoice = false;
    SelectRows (*load)(const SelectLoadContext&) = nullptr;

    bool hasAddNew() const { return !addText.isEmpty(); }

    // The kind of a key; a key outside the kinds gives an empty title, no add-new and no loader.
    // productId: the product whose SKUs kind "sku" lists and adds to.
    static SelectKind of(const QString& key, qint64 productId);
};
