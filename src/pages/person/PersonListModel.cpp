/*
 * Holds a flat list of persons for a Qt view and shows each by name.
 */
#include "pages/person/PersonListModel.h"

void PersonListModel::setPersons(const QList<Person_i>& persons)
{
    beginResetModel();
    persons_ = persons;
    endResetModel();
}

int PersonListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : int(persons_.size());
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= persons_.size() || role != Qt::DisplayRole)
        return {};
    return persons_.at(index.row()).NAME;
}
