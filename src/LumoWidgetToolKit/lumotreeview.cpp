/*
 * The slot replays a key code as an unmodified press through the view's own key handler.
 */
#include "lumotreeview.h"

#include <QKeyEvent>

LumoTreeView::LumoTreeView(QWidget *parent)
    : QTreeView(parent)
{
}

LumoTreeView::~LumoTreeView() = default;

void LumoTreeView::slot_keyPress(int keyID)
{
    QKeyEvent event(QEvent::KeyPress, keyID, Qt::NoModifier, QString(), false, 1);
    keyPressEvent(&event);
}
