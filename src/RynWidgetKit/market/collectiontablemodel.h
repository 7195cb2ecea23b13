#pragma once

#include "rynqzobject.h"
#include "rynrecordlistmodel.h"

#include <QImage>
#include <QSet>

// The market list: one quote row per collection. A new list of the same collections
// changes the cells in place and flashes the numbers that changed for a second, so the
// selection and the scroll position stay while the quotes move.
class RYNWIDGETKIT_EXPORT CollectionTableModel : public RynRecordListModel<RynQzObject>
{
public:
    static constexpr int TriangleRole = Qt::UserRole;
    static constexpr int FlashMilliseconds = 1000;

    explicit CollectionTableModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setRecordList(const QList<RynQzObject> &list) override;

    // The text colour of a column of a row.
    static QColor textColor(const RynQzObject &record, int column);
    static bool isNumericColumn(int column);

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
    Qt::Alignment headerAlignment(int section) const override;
    QColor headerColor() const override;
    QVariant extraData(int row, int column, int role) const override;

private:
    static bool sameCollections(const QList<RynQzObject> &a, const QList<RynQzObject> &b);
    void announce(const QSet<QModelIndex> &cells, const QVector<int> &roles);
    void clearFlashes();

    QImage risingPicture;
    QImage fallingPicture;
    // Cells whose number changed and that still show flashing.
    QSet<QModelIndex> flashList;
};
