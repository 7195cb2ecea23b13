#pragma once

#include "rynnetworkkit_global.h"

#include <QObject>
#include <QString>

// Decides which data requests go to the server and when, from what is on screen. It has
// no signals of its own: it raises some of the reply cache's signals when the shown or
// traded collection changes.
class RYNNETWORKKIT_EXPORT RynServerEngine : public QObject
{
public:
    static RynServerEngine *rynServerEngineSingleTon;
    static RynServerEngine *getRynServerEngineInstance();

    explicit RynServerEngine(QObject *parent = nullptr);
    ~RynServerEngine() override;

    QString getGlobalCollectionID();
    void setGlobalCollectionID(QString id);
    QString getGlobalTradeCollectionID();
    void setGlobalTradeCollectionID(QString id);

    int getCollectionTypeId() const;
    void setCollectionTypeId(int typeId);
    bool getIsOptionalCollectionIds() const;
    void setIsOptionalCollectionIds(bool optional);

private:
    void followTradeCollection(const QString &id);

    QString globalCollectionID;
    QString globalTradeCollectionID;

public:
    bool isLogged = false;
    bool pageTransaction = false;

private:
    int collectionTypeId = -1;
    bool isOptionalCollectionIds = false;
};
