/*
 * A frameless QDialog whose mouse handlers each feed a LumoTitleDrag first and then QDialog, so a
 * left-button drag that starts within the top 30 pixels, or the height set by setTitleHeight,
 * moves the dialog.
 */
#include "lumoframlessmoveabledialog.h"

LumoFramlessMoveableDialog::LumoFramlessMoveableDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

LumoFramlessMoveableDialog::~LumoFramlessMoveableDialog() = default;

void LumoFramlessMoveableDialog::setTitleHeight(int height)
{
    drag.setTitleHeight(height);
}

void LumoFramlessMoveableDialog::mousePressEvent(QMouseEvent *event)
{
    drag.press(event);
    QDialog::mousePressEvent(event);
}

void LumoFramlessMoveableDialog::mouseReleaseEvent(QMouseEvent *event)
{
    drag.release(event);
    QDialog::mouseReleaseEvent(event);
}

void LumoFramlessMoveableDialog::mouseMoveEvent(QMouseEvent *event)
{
    drag.move(this, event);
    QDialog::mouseMoveEvent(event);
}
