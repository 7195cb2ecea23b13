// A user who picks platform 2 in the start-up dialog, at the real main window against the
// stand-in server: logged in, the order buttons stay off and no order reaches the server;
// closing asks platform 2's question.
#include "journeywindow.h"
#include "oskeltestmain.h"

class TestJourneysPlatform2 : public QObject, public JourneyWindow
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startOnPlatform("pushButton_RZ");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window->windowTitle(), QStringLiteral("澄穆商品交易平台"));
        logInThroughDialog();
    }
    void cleanupTestCase() { stop(); }

    // A held collection chosen by its code (platform 2 shows no quotes in the order panel):
    // neither a click on the order button nor Return in the quantity box asks or sends
    // anything, to buy or to sell.
    void ordersAreNotSent()
    {
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        chooseByCompleter(quote.code);
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), quote.code);
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsName")->currentText(), quote.name);
        auto *button = orderWidget<QPushButton>("pushButton_buysell");
        auto *price = orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice");
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");

        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        Boxes boxes;
        for (const char *side : {"买入", "卖出"}) {
            clickMenu(menuButton(panel, side));
            QCOMPARE(button->text(), QString::fromUtf8(side));
            QVERIFY(!button->isEnabled());
            price->setValue(quote.latest / 100.0);
            count->setValue(1);
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(count, Qt::Key_Return);
        }
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(f.orders(), QStringList());
    }

    void closeAsksPlatform2sQuestion()
    {
        closeAsks(QStringLiteral("您确定要退出澄穆商品交易平台吗？"));
    }
};

OSKEL_TEST_MAIN(TestJourneysPlatform2)

#include "tst_journeys_platform2.moc"
