#include "lumoactionwait.h"

#include "lumoglobalfunction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace {

// The control in grey with half its contrast: a style sheet that colours a button draws it
// alike on and off, so the look of "off" is laid over whatever it wears.
class GreyedEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        QImage image = source.toImage();
        LumoActionWait::greyOut(&image);
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->restore();
    }
};

// Lays the greyed look on a watched control while it is off and takes it away when it is on.
class GreyLook : public QObject
{
public:
    static GreyLook *instance()
    {
        static QPointer<GreyLook> look;
        if (!look)
            look = new GreyLook(QCoreApplication::instance());
        return look;
    }

    void watch(QWidget *control)
    {
        if (control->property(watchedProperty).toBool())
            return;
        control->setProperty(watchedProperty, true);
        control->installEventFilter(this);
        apply(control);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && watched->isWidgetType())
            apply(static_cast<QWidget *>(watched));
        return false;
    }

private:
    using QObject::QObject;
    static constexpr const char *watchedProperty = "_lumo_greyWhenOff";

    static void apply(QWidget *control)
    {
        const bool greyed = dynamic_cast<GreyedEffect *>(control->graphicsEffect()) != nullptr;
        if (control->isEnabled() == !greyed)
            return;
        // The control owns its effect; setting another (or none) deletes the old one.
        control->setGraphicsEffect(control->isEnabled() ? nullptr : new GreyedEffect);
    }
};

// Every wait of the program, and those of them that wait now.
QSet<LumoActionWait *> &allWaits()
{
    static QSet<LumoActionWait *> waits;
    return waits;
}

QSet<LumoActionWait *> &waitingNow()
{
    static QSet<LumoActionWait *> waits;
    return waits;
}

} // namespace

LumoActionWait::LumoActionWait(QObject *parent)
    : QObject(parent)
{
    allWaits().insert(this);
}

LumoActionWait::~LumoActionWait()
{
    allWaits().remove(this);
    // A window gone while its action waited: the others are offered again.
    if (waitingNow().remove(this) && waitingNow().isEmpty())
        refreshAll(false);
}

bool LumoActionWait::anyWaiting()
{
    return !waitingNow().isEmpty();
}

QString LumoActionWait::refusedNotice()
{
    return QStringLiteral("另一项操作正在等待服务器应答，请在其结果返回后再试");
}

bool LumoActionWait::mayStart()
{
    if (!anyWaiting())
        return true;
    LumoGlobalFunction::alertMessage(refusedNotice());
    return false;
}

LumoActionWait *LumoActionWait::shared(const QString &action)
{
    static QHash<QString, QPointer<LumoActionWait>> waits;
    QPointer<LumoActionWait> &wait = waits[action];
    if (!wait)
        wait = new LumoActionWait(QCoreApplication::instance());
    return wait;
}

void LumoActionWait::addControl(QWidget *control, std::function<bool()> offered)
{
    if (!control)
        return;
    controls.append({control, std::move(offered)});
    greyWhenOff(control);
    refresh();
}

void LumoActionWait::addControls(std::initializer_list<QWidget *> list)
{
    for (QWidget *control : list)
        addControl(control);
}

void LumoActionWait::greyOut(QImage *image)
{
    *image = image->convertToFormat(QImage::Format_ARGB32);
    // Around the picture's own mean grey, so a dark button stays dark and a light one light.
    qint64 sum = 0, count = 0;
    for (int y = 0; y < image->height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image->constScanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                sum += qGray(line[x]);
                ++count;
            }
        }
    }
    const int mean = count > 0 ? int(sum / count) : 128;
    for (int y = 0; y < image->height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            const int grey = mean + (qGray(line[x]) - mean) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
}

void LumoActionWait::greyWhenOff(QWidget *control)
{
    if (control)
        GreyLook::instance()->watch(control);
}

void LumoActionWait::begin()
{
    setWaiting(true);
}

void LumoActionWait::end()
{
    setWaiting(false);
}

void LumoActionWait::endTurn(quint64 turn)
{
    if (turn == turns)
        end();
}

void LumoActionWait::setWaiting(bool on)
{
    if (waiting == on)
        return;
    waiting = on;
    if (on)
        ++turns;
    const bool wasAny = anyWaiting();
    if (on)
        waitingNow().insert(this);
    else
        waitingNow().remove(this);
    if (wasAny != anyWaiting())
        refreshAll(anyWaiting());
    else
        refresh();
    emit waitingChanged(on);
}

void LumoActionWait::refreshAll(bool any)
{
    // A wait may be deleted by a receiver of another's signal.
    const QList<LumoActionWait *> waits = allWaits().values();
    for (LumoActionWait *wait : waits) {
        if (!allWaits().contains(wait))
            continue;
        wait->refresh();
        emit wait->anyWaitingChanged(any);
    }
}

void LumoActionWait::refresh()
{
    for (int i = controls.size() - 1; i >= 0; --i) {
        const Control &control = controls.at(i);
        if (!control.widget) {
            controls.removeAt(i);
            continue;
        }
        control.widget->setEnabled(!anyWaiting() && (!control.offered || control.offered()));
    }
}

LumoActionWaitScope::LumoActionWaitScope(LumoActionWait *wait)
    : wait(wait)
{
    if (!wait || LumoActionWait::anyWaiting())
        return;
    wait->begin();
    began = true;
    turn = wait->turn();
}

LumoActionWaitScope::~LumoActionWaitScope()
{
    if (wait && began)
        wait->endTurn(turn);
}
