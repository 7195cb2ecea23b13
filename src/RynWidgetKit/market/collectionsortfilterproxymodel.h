#pragma once

#include "rynwidgetkit_global.h"

#include <QSortFilterProxyModel>

// Sorts the market list: numbers by value ("9" before "10"), texts as texts.
class RYNWIDGETKIT_EXPORT CollectionSortFilterProxyModel : public QSortFilterProxyModel
{
public:
    explicit CollectionSortFilterProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
