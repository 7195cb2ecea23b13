#pragma once

#include "lumowidgettoolkit_global.h"

#include <QLineEdit>

// The completer's input: it keeps the focus and passes Up and Down on to the list.
class LUMOWIDGETTOOLKIT_EXPORT LumoLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LumoLineEdit(QWidget *parent = nullptr);
    ~LumoLineEdit() override;

signals:
    void signal_keyClicked(int keyID);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
