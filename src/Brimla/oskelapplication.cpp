#include "oskelapplication.h"

#include "rynwidgetsignalslotpool.h"

#include <QDebug>
#include <QHash>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

bool heldWindowKeys = false;

// Keys whose hub call opens a window: the login dialog, the introduction in the browser.
bool opensWindow(int key)
{
    return key == Qt::Key_F12 || key == Qt::Key_F10;
}

// Whether `receiver` is a calendar or a part of one: a date edit's pop-up calendar takes
// digits to type a date.
bool inCalendar(const QObject *receiver)
{
    for (const QObject *object = receiver; object; object = object->parent()) {
        if (object->inherits("QCalendarWidget"))
            return true;
    }
    return false;
}

// Widgets in which a typed digit is text, not a call for the code completer. Spin boxes
// include the date and time edits.
bool takesDigits(const QObject *receiver)
{
    static const char *const classes[] = {"QLineEdit", "QAbstractSpinBox", "QTextEdit",
                                          "QPlainTextEdit", "LumoComboBox", "QTreeView",
                                          "QListView"};
    for (const char *name : classes) {
        if (receiver->inherits(name))
            return true;
    }
    return inCalendar(receiver);
}

// The hub call of a key other than a digit; false for keys the widgets keep.
bool routeKey(int key, const char *className)
{
    using HubSlot = void (RynWidgetSignalSLotPool::*)();
    static const QHash<int, HubSlot> hubSlots = {
        {Qt::Key_Escape, &RynWidgetSignalSLotPool::slot_escape_clicked},
        {Qt::Key_PageUp, &RynWidgetSignalSLotPool::slot_pageup_clicked},
        {Qt::Key_PageDown, &RynWidgetSignalSLotPool::slot_pagedown_clicked},
        {Qt::Key_F1, &RynWidgetSignalSLotPool::slot_marketDeatil_clicked},
        {Qt::Key_F5, &RynWidgetSignalSLotPool::slot_turnoverKTime_clicked},
        {Qt::Key_F6, &RynWidgetSignalSLotPool::slot_F6_clicked},
        {Qt::Key_F10, &RynWidgetSignalSLotPool::slot_showCollectionInfo_clicked},
        {Qt::Key_F12, &RynWidgetSignalSLotPool::slot_statusLogin_clicked},
    };
    const HubSlot slot = hubSlots.value(key, nullptr);
    if (!slot) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            qDebug().noquote() << "类名是" << className;
        return false;
    }
    if (key == Qt::Key_F5)
        qDebug().noquote() << "=========按下了F5==========";
    (RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->*slot)();
    return true;
}

bool routeKeyPress(QObject *receiver, const QKeyEvent *event, const char *className)
{
    const int key = event->key();
    if (key < Qt::Key_0 || key > Qt::Key_9) {
        qDebug().noquote() << "=========按下了其他按键==========";
        if (heldWindowKeys && opensWindow(key))
            return true;
        return routeKey(key, className);
    }
    if (takesDigits(receiver)) {
        qDebug().noquote() << "=========在输入框中按下的==========";
        return false;
    }
    // The code completer is a window too.
    if (heldWindowKeys)
        return true;
    qDebug().noquote() << "=========应该弹出键盘精灵==========";
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_keyboardFairy_clicked(key - Qt::Key_0);
    return true;
}

// The wheel event's rotation along its main direction, in eighths of a degree.
int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
}

} // namespace

OskelApplication::OskelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

void OskelApplication::holdWindowKeys(bool held)
{
    heldWindowKeys = held;
}

bool OskelApplication::notify(QObject *receiver, QEvent *event)
{
    // Every event of the program passes here: only keys and the wheel are looked at further.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Wheel)
        return QApplication::notify(receiver, event);

    // A key reaches its widget through the widget's window object: look at it only once,
    // when it is dispatched to the widget.
    if (!receiver || receiver->inherits("QWidgetWindow"))
        return QApplication::notify(receiver, event);

    bool handled = false;
    if (type == QEvent::KeyPress) {
        handled = routeKeyPress(receiver, static_cast<QKeyEvent *>(event),
                                receiver->metaObject()->className());
    } else if (receiver->inherits("QCustomPlot") || receiver->inherits("TimeChartView")) {
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_wheelOnChart_clicked(
            wheelDelta(static_cast<QWheelEvent *>(event)));
        handled = true;
    }
    if (!handled)
        return QApplication::notify(receiver, event);
    event->accept();
    return true;
}
