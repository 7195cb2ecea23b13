#include "moneyaccount.h"
#include "quietengine.h"
#include "widgetparts.h"

#include "moneyoverviewdialog.h"
#include "rynserveractionresult.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "small_money_overview.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Looks a label up by object name through the part helper and returns its current text, so
// comparisons see exactly what the user reads.
QString text(QWidget *dialog, const QString &label)
{
    return part<QLabel>(dialog, label)->text();
}

} // namespace

// The funds overview shows the cached account and capital as they were when it opened;
// the old sample dialog shows its fixed values.
class TestSmallMoneyOverview : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    RynServerCache *cache = nullptr;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        cache = RynServerCache::getRynServerCacheInstance();
        // One login for all cases, so the account and capital in the cache stay the demo values
        // unless a case changes them itself.
        QVERIFY(MoneyAccount::logIn(standIn));
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    void cleanupTestCase() { standIn.stop(); }

    // The demo account as the stand-in sends it; a transfer while the dialog is open shows
    // only in the next one.
    void accountAndCapitalFromTheServer()
    {
        // Held by QPointer because the close click below deletes the dialog, and the guard then
        // reads null instead of dangling.
        QPointer<Small_Money_Overview> dialog = new Small_Money_Overview;
        dialog->show();
        QCOMPARE(dialog->size(), QSize(600, 380));
        QVERIFY(!cache->myAccount.account.isEmpty());
        QCOMPARE(text(dialog, "label_account_value"), cache->myAccount.account);
        QCOMPARE(text(dialog, "label_name_value"), QString("演示账户"));
        QCOMPARE(text(dialog, "label_phone_value"), SimDemoAccount::tel());
        // One million is divided by 10000 and written with two decimals and the ten-thousand unit;
        // zero stays in plain yuan.
        QCOMPARE(text(dialog, "label_money_available_value"), QString("100.00万元"));
        QCOMPARE(text(dialog, "label_money_total_value"), QString("100.00万元"));
        QCOMPARE(text(dialog, "label_money_hold_value"), QString("0.00元"));
        QCOMPARE(text(dialog, "label_money_freeze_value"), QString("0.00元"));

        // Withdrawing 250000 from 1000000 leaves 750000 available, as the cache check two lines
        // down confirms once the capital has been refreshed.
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_outMoney("250000.00");
        QVERIFY(MoneyAccount::refreshCapital());
        QCOMPARE(cache->capInfo.remaider, 750000.0);
        // The open dialog still shows the million it read at construction; only a dialog built
        // after the refresh shows 75.00万.
        QCOMPARE(text(dialog, "label_money_available_value"), QString("100.00万元"));
        Small_Money_Overview next;
        // Delete-on-close is turned off for every dialog on the stack, so Qt never deletes an
        // object that its scope also destroys.
        next.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(text(&next, "label_money_available_value"), QString("75.00万元"));

        QTest::mouseClick(dialog->findChild<QToolButton *>("toolButton_close"), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
    }

    // The account's words are shown as the server sent them, never as markup.
    void accountShownAsSent()
    {
        const auto kept = cache->myAccount;
        cache->myAccount.account = "<b>A1</b>";
        cache->myAccount.name = "<i>名</i>";
        cache->myAccount.phone = "<u>1</u>";
        Small_Money_Overview dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        // The cache is restored before the checks, so the labels must hold copies taken when the
        // dialog was built.
        cache->myAccount = kept;
        for (const char *name : {"label_account_value", "label_name_value", "label_phone_value"})
            QCOMPARE(dialog.findChild<QLabel *>(name)->textFormat(), Qt::PlainText);
        QCOMPARE(text(&dialog, "label_name_value"), QString("<i>名</i>"));
    }

    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        // 9999.99 stays below the 10000 threshold and keeps the plain form; from 10000 up the
        // value is divided, so 12345.67 becomes 1.23 after rounding to two decimals.
        QTest::newRow("just under ten thousand") << 9999.99 << "9999.99元";
        QTest::newRow("ten thousand") << 10000.0 << "1.00万元";
        QTest::newRow("12345.67") << 12345.67 << "1.23万元";
        QTest::newRow("twenty-five million") << 25000000.0 << "2500.00万元";
        // A negative amount never reaches the threshold, so even minus 25 million is written out
        // in plain yuan.
        QTest::newRow("large negative") << -25000000.0 << "-25000000.00元";
        QTest::newRow("zero") << 0.0 << "0.00元";
    }

    // Each of the four amounts is written the same way.
    void amounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        const RynQzCapInfo kept = cache->capInfo;
        const QStringList labels{"label_money_total_value", "label_money_available_value",
                                 "label_money_hold_value", "label_money_freeze_value"};
        for (int which = 0; which < labels.size(); ++which) {
            // A default-built capital record, so the three fields not set here must show 0.00元.
            RynQzCapInfo capital;
            (which == 0 ? capital.assets : which == 1 ? capital.remaider
                                         : which == 2 ? capital.cap : capital.freeze) = amount;
            // Each pass sets one field and then builds a new dialog, which makes the label under
            // test the only one not at zero.
            cache->capInfo = capital;
            Small_Money_Overview dialog;
            dialog.setAttribute(Qt::WA_DeleteOnClose, false);
            for (int i = 0; i < labels.size(); ++i)
                QCOMPARE(text(&dialog, labels.at(i)), i == which ? shown : QString("0.00元"));
        }
        // Puts the logged-in capital back so that later cases see the values from the server.
        cache->capInfo = kept;
    }

    // The background is the current platform's picture of the resource tree.
    void backgroundByPlatform_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("TQ") << int(RynServerConfig::Platform_TQ);
        QTest::newRow("RZ") << int(RynServerConfig::Platform_RZ);
    }

    void backgroundByPlatform()
    {
        QFETCH(int, platform);
        RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
        config->setCurrentPlatform(RynServerConfig::Platform(platform));
        Small_Money_Overview dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        const QString picture = config->getPathOf_zijingzonglanPNG();
        // The sheet must use the exact path the config gives for the current platform; the QPixmap
        // check then makes sure that resource really loads.
        QCOMPARE(dialog.styleSheet(), "QDialog{border-image: url(" + picture + ");}");
        QVERIFY(!QPixmap(picture).isNull());
        auto *close = dialog.findChild<QToolButton *>("toolButton_close");
        QVERIFY(close->text().isEmpty());
        QVERIFY(!QPixmap(":/icons/smallwidget/close1.png").isNull());
        QVERIFY(!QPixmap(":/icons/smallwidget/close2.png").isNull());
        // initTestCase chose TQ and the other cases depend on it, so the last row must not leave
        // RZ in place.
        config->setCurrentPlatform(RynServerConfig::Platform_TQ);
    }

    void sampleDialog()
    {
        MoneyOverviewDialog dialog;
        dialog.show();
        QCOMPARE(dialog.size(), QSize(493, 370));
        // Fixed numbers set inside the sample dialog itself, listed in the same order as the label
        // names below.
        const QStringList values{"6546", "5345", "34534", "3000000", "32323", "543", "4536"};
        QStringList shown;
        for (const char *name :
             {"label_withCapitalMoney_value", "label_weekAward_value", "label_AccumulativeMoney_value",
              "label_totalAssets_value", "label_availbleFunds_value",
              "label_holdMarketCaoitalization_value", "label_freezeFunds_value"})
            shown << text(&dialog, name);
        QCOMPARE(shown, values);
        QVERIFY(!QPixmap(":/icons/money1.png").isNull());
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
        // The close button only hides this stack-held dialog, so visibility is what the case can
        // check.
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestSmallMoneyOverview)
#include "tst_small_money_overview.moc"
