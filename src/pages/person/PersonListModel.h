#pragma once

#include <QAbstractListModel>
#include <QList>

#include "data/person/Person.h"

// The persons the tab shows, as the model of its long list; a new list resets the model,
// which keeps the list's scroll position.
class PersonListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setPersons(const QList<Person_i>& persons);
    const Person_i& at(int row) const { return persons_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Person_i> persons_;
};
