#pragma once

#include "rynpagedtableview.h"
#include "rynrecordtabledelegate.h"
#include "rynservercache.h"

// A paged table over one list of the reply cache: its model is a member, its delegate a
// child, and updateFromCache() takes the list through `getter`.
template <class Model, class Record, class Delegate = RynRecordTableDelegate>
class RynPagedRecordView : public RynPagedTableView
{
public:
    using Getter = QList<Record> (RynServerCache::*)();
    using Changed = void (RynServerCache::*)();

    RynPagedRecordView(Getter getter, QWidget *parent)
        : RynPagedTableView(parent), getter(getter)
    {
        installRecordTable(&tableModel, cellDelegate = new Delegate(this));
    }

    void updateFromCache() override
    {
        showList(tableModel, (RynServerCache::getRynServerCacheInstance()->*getter)());
    }

    Model *recordModel() { return &tableModel; }
    Delegate *recordDelegate() { return cellDelegate; }

protected:
    void clearRows() override { tableModel.setRecordList(QList<Record>()); }

    // The query's change signal of the reply cache brings the list.
    void followCache(Changed changed)
    {
        connect(RynServerCache::getRynServerCacheInstance(), changed, this,
                &RynPagedTableView::updateFromCache);
    }

    Model tableModel;

private:
    Getter getter;
    Delegate *cellDelegate = nullptr;
};
