#pragma once

#include "lumowidgettoolkit_global.h"

#include <QTreeView>

// The completer's list: it takes no focus, so keys typed in the input are replayed here.
class LUMOWIDGETTOOLKIT_EXPORT LumoTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit LumoTreeView(QWidget *parent = nullptr);
    ~LumoTreeView() override;

public slots:
    void slot_keyPress(int keyID);
};
