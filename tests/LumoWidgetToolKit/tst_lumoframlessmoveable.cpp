/*
 * Drives the three frameless window classes with mouse events built by hand, sent straight to the
 * widget with no event loop, and then reads pos(). make builds each kind with a title height,
 * where -1 keeps the class default; press, release and moveTo wrap send. A drag starts on a left
 * press inside the title band and moves the window by as far as the pointer travels, and only a
 * left release ends it.
 */
#include "lumoframlessmessagebox.h"
#include "lumoframlessmoveabledialog.h"
#include "lumoframlessmoveablewidget.h"

#include <QMouseEvent>
#include <QtTest>

#include <memory>

// The three frameless windows share one drag rule; each is checked with the same table.
class TestLumoFramlessMoveable : public QObject
{
    Q_OBJECT

private:
    // Any kind other than widget or dialog builds the message box, which takes its title height in
    // the constructor, so -1 becomes 40 there.
    static std::unique_ptr<QWidget> make(const QString &kind, int titleHeight)
    {
        if (kind == "widget") {
            auto w = std::make_unique<LumoFramlessMoveableWidget>();
            if (titleHeight >= 0)
                w->setTitleHeight(titleHeight);
            return w;
        }
        if (kind == "dialog") {
            auto d = std::make_unique<LumoFramlessMoveableDialog>();
            if (titleHeight >= 0)
                d->setTitleHeight(titleHeight);
            return d;
        }
        return std::make_unique<LumoFramlessMessageBox>("c", "ok", "", "t",
                                                        titleHeight >= 0 ? titleHeight : 40);
    }

    static void send(QWidget *w, QEvent::Type type, QPointF local, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
    {
        // The local point also serves as the window position, and the global position comes from
        // mapToGlobal of the rounded point.
        QMouseEvent event(type, local, local, w->mapToGlobal(local.toPoint()), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    static void press(QWidget *w, QPointF p, Qt::MouseButton b = Qt::LeftButton)
    {
        send(w, QEvent::MouseButtonPress, p, b, b);
    }
    static void release(QWidget *w, QPointF p, Qt::MouseButton b = Qt::LeftButton)
    {
        send(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
    static void moveTo(QWidget *w, QPointF p)
    {
        // Every move reports the left button as held, even after a release, so the tests measure
        // the widget's own drag state rather than the event's buttons.
        send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    }

private Q_SLOTS:
    void framelessOnConstruction()
    {
        for (const QString kind : {"widget", "dialog", "box"})
            QVERIFY2(make(kind, -1)->windowFlags() & Qt::FramelessWindowHint, qPrintable(kind));
    }

    void pressInBandStartsDrag_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("titleHeight"); // -1: the default band
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("drags");
        const struct
        {
            const char *kind;
            int band;
        } kinds[] = {{"widget", 35}, {"dialog", 30}, {"box", 40}};
        for (const auto &k : kinds) {
            const QByteArray n = k.kind;
            const double edge = k.band;
            QTest::newRow(n + " top") << k.kind << -1 << 1.0 << int(Qt::LeftButton) << true;
            QTest::newRow(n + " lower edge") << k.kind << -1 << edge << int(Qt::LeftButton) << true;
            // The press y is compared after rounding: edge + 0.4 rounds to edge and still drags,
            // while edge + 0.5 rounds to edge + 1 and does not.
            QTest::newRow(n + " rounds down") << k.kind << -1 << edge + 0.4 << int(Qt::LeftButton)
                                              << true;
            QTest::newRow(n + " rounds up") << k.kind << -1 << edge + 0.5 << int(Qt::LeftButton)
                                            << false;
            QTest::newRow(n + " below band") << k.kind << -1 << edge + 1 << int(Qt::LeftButton)
                                             << false;
            QTest::newRow(n + " right button") << k.kind << -1 << 5.0 << int(Qt::RightButton)
                                               << false;
            QTest::newRow(n + " band 0 at 0") << k.kind << 0 << 0.0 << int(Qt::LeftButton) << true;
            // With band 0, y = 0 and y = -3 both drag and y = 1 does not, so only the band's lower
            // edge limits a drag.
            QTest::newRow(n + " band 0 above") << k.kind << 0 << -3.0 << int(Qt::LeftButton)
                                               << true;
            QTest::newRow(n + " band 0 at 1") << k.kind << 0 << 1.0 << int(Qt::LeftButton) << false;
        }
    }
    void pressInBandStartsDrag()
    {
        QFETCH(QString, kind);
        QFETCH(int, titleHeight);
        QFETCH(double, y);
        QFETCH(int, button);
        QFETCH(bool, drags);

        auto w = make(kind, titleHeight);
        w->move(200, 100);
        press(w.get(), QPointF(50, y), Qt::MouseButton(button));
        moveTo(w.get(), QPointF(80, y + 15));
        // Pressing at x 50 and moving to x 80, y + 15 moves a dragging window from 200,100 to
        // 230,115.
        QCOMPARE(w->pos(), drags ? QPoint(230, 115) : QPoint(200, 100));
    }

    void onlyLeftReleaseEndsDrag()
    {
        for (const QString kind : {"widget", "dialog", "box"}) {
            auto w = make(kind, -1);
            w->move(0, 0);
            press(w.get(), QPointF(10, 10));
            // A right release leaves the drag running, so a 10 px move still moves the window to
            // 10,0; after the left release, a move to 40 changes nothing.
            release(w.get(), QPointF(10, 10), Qt::RightButton);
            moveTo(w.get(), QPointF(20, 10));
            QCOMPARE(w->pos(), QPoint(10, 0));
            release(w.get(), QPointF(10, 10));
            moveTo(w.get(), QPointF(40, 10));
            QCOMPARE(w->pos(), QPoint(10, 0));
        }
    }

    // setMoveable(false) in the middle of a press blocks moves; switching back resumes the same
    // drag with no new press, so the window moves by 20, measured from the original press point.
    void widgetMoveableSwitch()
    {
        LumoFramlessMoveableWidget w;
        w.move(0, 0);
        press(&w, QPointF(10, 10));
        w.setMoveable(false);
        moveTo(&w, QPointF(30, 10));
        QCOMPARE(w.pos(), QPoint(0, 0));
        w.setMoveable(true);
        moveTo(&w, QPointF(30, 10));
        QCOMPARE(w.pos(), QPoint(20, 0));
    }
};

QTEST_MAIN(TestLumoFramlessMoveable)
#include "tst_lumoframlessmoveable.moc"
