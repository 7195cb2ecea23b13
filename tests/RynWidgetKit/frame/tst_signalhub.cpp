/*
 * Checks the application-wide signal hub. Its getter must return one instance parented to the
 * application. Its meta-object must list exactly the expected signals and then slots in
 * declaration order. Calling each slot by signature must emit the expected signals with their
 * arguments, as recorded by a SignalLog. A last case checks that listeners of the
 * collection-changed signal already see the new ID in the server engine, and that an empty ID
 * emits nothing.
 */
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "signallog.h"

#include <QMetaMethod>
#include <QSize>
#include <QtTest>

// Registers QVariantList so slotEmits_data can use it as a data column.
Q_DECLARE_METATYPE(QVariantList)

class TestSignalHub : public QObject
{
    Q_OBJECT

private:
    // Every case goes through the static getter, so all rows share one hub and any state it keeps
    // between calls.
    RynWidgetSignalSLotPool *hub() { return RynWidgetSignalSLotPool::getSignalSlotPoolInstance(); }

    // Calls a hub slot by its signature with the given arguments, as a raiser would.
    void invoke(const QByteArray &slot, const QVariantList &args)
    {
        const QMetaObject *meta = hub()->metaObject();
        // Normalising lets a signature match whatever its spacing; a slot not found fails the test
        // with its signature as the message.
        const int index = meta->indexOfSlot(QMetaObject::normalizedSignature(slot.constData()));
        QVERIFY2(index >= 0, slot.constData());
        const QMetaMethod method = meta->method(index);
        QList<QGenericArgument> generic;
        // The copy keeps the variants alive through the call, since each QGenericArgument only
        // points at a variant's data.
        QList<QVariant> held = args;
        for (QVariant &arg : held)
            generic.append(QGenericArgument(arg.typeName(), arg.constData()));
        // The call below passes exactly two arguments, so empty QGenericArguments fill the unused
        // places; a slot with more than two parameters can't be driven this way.
        while (generic.size() < 2)
            generic.append(QGenericArgument());
        // A direct connection runs the slot at once, so the log or spy sees every emission before
        // invoke returns.
        QVERIFY(method.invoke(hub(), Qt::DirectConnection, generic.value(0), generic.value(1)));
    }

private slots:
    void getterGivesOneHubOwnedByTheApplication()
    {
        QVERIFY(hub());
        QCOMPARE(hub(), RynWidgetSignalSLotPool::getSignalSlotPoolInstance());
        // The static member must hold the same pointer the getter returns.
        QCOMPARE(hub(), RynWidgetSignalSLotPool::rynWidgetSignalSLotPool);
        // With the application as parent, the hub is deleted along with it.
        QCOMPARE(hub()->parent(), QCoreApplication::instance());
    }

    void interfaceOrder()
    {
        // Listeners and raisers reach the hub by these signatures, in this order.
        const QStringList expected = {
            "signal_adjustSize(QSize)", "signal_global_colletionId_changed(QString)",
            "signal_changeToTimeLine()", "signal_timeKChart_collectionID_escape_clicked(QString)",
            "signal_showCollectionInfo_clicked()", "signal_login_succeed()",
            "signal_loggedOtherPlace()", "signal_statusLogin_clicked()",
            "signal_collectionTimeLine_action()", "signal_collectionKDayLine_action()",
            "signal_collectionKWeekLine_action()", "signal_collectionKMonthLine_action()",
            "signal_turnoverKTime_clicked()", "signal_keyboardFairy_clicked(int)",
            "signal_escape_clicked()", "signal_pageup_clicked()", "signal_pagedown_clicked()",
            "signal_wheelOnChart_clicked(int)", "signal_marketDeatil_clicked()",
            "signal_turnoverOption_clicked()", "signal_loadTradeData_fromServer()",
            "slot_adjustSize(QSize)", "slot_collectionTableView_clicked(QString)",
            "slot_collectionTableView_clicked_and_changeToTimeLine(QString)",
            "slot_timeKChart_collectionID_escape_clicked(QString)",
            "slot_showCollectionInfo_clicked()", "slot_login_succeed()", "slot_loggedOtherPlace()",
            "slot_statusLogin_clicked()", "slot_collectionTimeLine_action()",
            "slot_collectionKDayLine_action()", "slot_collectionKWeekLine_action()",
            "slot_collectionKMonthLine_action()", "slot_turnoverKTime_clicked()",
            "slot_keyboardFairy_clicked(int)", "slot_escape_clicked()", "slot_pageup_clicked()",
            "slot_pagedown_clicked()", "slot_wheelOnChart_clicked(int)",
            "slot_marketDeatil_clicked()", "slot_F6_clicked()"};
        const QMetaObject *meta = hub()->metaObject();
        QStringList actual;
        // Starting at methodOffset leaves out QObject's inherited methods. Only the hub's own
        // methods are compared, in declaration order, so adding, renaming or reordering any of
        // them fails this case.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            actual.append(QString::fromLatin1(meta->method(i).methodSignature()));
        QCOMPARE(actual, expected);
    }

    void slotEmits_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("emitted");

        // Log entries give each emitted signal with its argument values, e.g. the ID 1001 as
        // signal_global_colletionId_changed(1001).
        QTest::newRow("collection") << QByteArray("slot_collectionTableView_clicked(QString)")
                                    << QVariantList{QString("1001")}
                                    << QStringList{"signal_global_colletionId_changed(1001)"};
        // The previous row already set 1001 on the shared hub; clicking the same ID again must
        // still emit.
        QTest::newRow("same collection again")
            << QByteArray("slot_collectionTableView_clicked(QString)") << QVariantList{QString("1001")}
            << QStringList{"signal_global_colletionId_changed(1001)"};
        QTest::newRow("collection and time line")
            << QByteArray("slot_collectionTableView_clicked_and_changeToTimeLine(QString)")
            << QVariantList{QString("2002")}
            << QStringList{"signal_global_colletionId_changed(2002)", "signal_collectionTimeLine_action()"};
        // An empty ID emits nothing, with or without the switch to the time line.
        QTest::newRow("empty collection") << QByteArray("slot_collectionTableView_clicked(QString)")
                                          << QVariantList{QString()} << QStringList{};
        QTest::newRow("empty collection, time line")
            << QByteArray("slot_collectionTableView_clicked_and_changeToTimeLine(QString)")
            << QVariantList{QString()} << QStringList{};
        QTest::newRow("escape on chart")
            << QByteArray("slot_timeKChart_collectionID_escape_clicked(QString)") << QVariantList{QString("7")}
            << QStringList{"signal_timeKChart_collectionID_escape_clicked(7)"};
        QTest::newRow("keyboard fairy") << QByteArray("slot_keyboardFairy_clicked(int)") << QVariantList{7}
                                        << QStringList{"signal_keyboardFairy_clicked(7)"};
        QTest::newRow("wheel on chart") << QByteArray("slot_wheelOnChart_clicked(int)") << QVariantList{-120}
                                        << QStringList{"signal_wheelOnChart_clicked(-120)"};
        // The F6 slot has no signal of its own name; it emits signal_turnoverOption_clicked.
        QTest::newRow("F6") << QByteArray("slot_F6_clicked()") << QVariantList{}
                            << QStringList{"signal_turnoverOption_clicked()"};

        const QList<QByteArray> plain = {"showCollectionInfo_clicked", "login_succeed", "loggedOtherPlace",
                                         "statusLogin_clicked", "collectionTimeLine_action",
                                         "collectionKDayLine_action", "collectionKWeekLine_action",
                                         "collectionKMonthLine_action", "turnoverKTime_clicked",
                                         "escape_clicked", "pageup_clicked", "pagedown_clicked",
                                         "marketDeatil_clicked"};
        // Each name becomes a row tagged with it, pairing slot_name() with exactly one
        // signal_name() emission.
        for (const QByteArray &name : plain)
            QTest::newRow(name.constData()) << QByteArray("slot_" + name + "()") << QVariantList{}
                                            << QStringList{QString::fromLatin1("signal_" + name + "()")};
    }

    void slotEmits()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, emitted);
        // A fresh log for each row, so its entries hold only this slot's emissions.
        SignalLog log(hub());
        invoke(slot, args);
        QCOMPARE(log.entries(), emitted);
    }

    void sizePassesThrough()
    {
        QSignalSpy spy(hub(), &RynWidgetSignalSLotPool::signal_adjustSize);
        invoke("slot_adjustSize(QSize)", {QSize(1920, 1040)});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toSize(), QSize(1920, 1040));
    }

    void listenersFindTheEngineSwitched()
    {
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        QStringList seen;
        // The lambda reads the engine's global ID at the moment the signal arrives, so it records
        // whether the engine was updated before the emission.
        auto connection = connect(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed, this,
                                  [&](const QString &) { seen.append(engine->getGlobalCollectionID()); });
        auto timeLine = connect(hub(), &RynWidgetSignalSLotPool::signal_collectionTimeLine_action, this,
                                [&] { seen.append(QStringLiteral("time line")); });
        hub()->slot_collectionTableView_clicked(QStringLiteral("3003"));
        hub()->slot_collectionTableView_clicked_and_changeToTimeLine(QStringLiteral("4004"));
        // The empty ID adds nothing to seen, and the engine keeps 4004.
        hub()->slot_collectionTableView_clicked(QString());
        // Both lambdas capture locals by reference while the hub outlives this case, so they are
        // disconnected before the locals go away.
        disconnect(connection);
        disconnect(timeLine);
        QCOMPARE(seen, (QStringList{"3003", "4004", "time line"}));
        QCOMPARE(engine->getGlobalCollectionID(), QStringLiteral("4004"));
    }
};

QTEST_MAIN(TestSignalHub)
#include "tst_signalhub.moc"
