/*
 * Declares the deal table delegate, which inherits all its behaviour.
 */
#pragma once

#include "rynrecordtabledelegate.h"

class RYNWIDGETKIT_EXPORT Collection_DealHistory_Delegate : public RynRecordTableDelegate
{
public:
    explicit Collection_DealHistory_Delegate(QObject *parent = nullptr);
};
