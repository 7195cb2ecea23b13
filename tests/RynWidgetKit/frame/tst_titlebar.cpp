#include "rynserverconfig.h"
#include "rynwidgetsignalslotpool.h"
#include "signallog.h"
#include "titlebar.h"

#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

// The title bar as a user sees it: the login button's text follows the login state told by
// the hub, and each click becomes exactly one signal of the bar.
class TestTitleBar : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TitleBar> bar;

    RynWidgetSignalSLotPool *hub() { return RynWidgetSignalSLotPool::getSignalSlotPoolInstance(); }

    // The bar's buttons from left to right: login, minimise, normal, close.
    QList<QPushButton *> buttons() const
    {
        QList<QPushButton *> found = bar->findChildren<QPushButton *>();
        std::sort(found.begin(), found.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        return found;
    }

    QPushButton *loginButton() const { return buttons().value(0); }

    // What the window system sends for a double click: press, release, double click, release.
    static void doubleClick(QWidget *widget, QPoint pos = QPoint())
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
    }

private Q_SLOTS:
    void init()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        bar = std::make_unique<TitleBar>();
        bar->setTitle(QStringLiteral("湄桐文交所交易平台"));
        bar->resize(780, bar->height());
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    }

    void cleanup() { bar.reset(); }

    void layoutSeenByUser()
    {
        QCOMPARE(bar->height(), 35);
        const QList<QPushButton *> all = buttons();
        QCOMPARE(all.size(), 4);
        // The window buttons end at the right edge; the login button stands left of them.
        QCOMPARE(all.last()->geometry().right(), bar->width() - 1);
        for (int i = 1; i < all.size(); ++i) {
            QCOMPARE(all.at(i)->size(), QSize(45, 30));
            QVERIFY(all.at(i)->text().isEmpty());
            QVERIFY(!all.at(i)->icon().pixmap(16).isNull()); // the picture is in the resource tree
        }
        for (QPushButton *button : all)
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    void loginText_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << QStringList{} << "登录";
        QTest::newRow("logged in") << QStringList{"in"} << "重新登录";
        QTest::newRow("logged in twice") << QStringList{"in", "in"} << "重新登录";
        QTest::newRow("logged in elsewhere") << QStringList{"in", "elsewhere"} << "登录";
        QTest::newRow("elsewhere without login") << QStringList{"elsewhere"} << "登录";
        QTest::newRow("in again after elsewhere") << QStringList{"in", "elsewhere", "in"} << "重新登录";
    }

    void loginText()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, text);
        for (const QString &event : events) {
            if (event == QLatin1String("in"))
                hub()->slot_login_succeed();
            else
                hub()->slot_loggedOtherPlace();
        }
        QCOMPARE(loginButton()->text(), text);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("login") << 0 << QStringList{"signal_loginClicked()"};
        QTest::newRow("minimise") << 1 << QStringList{"signal_minimizeClicked()"};
        QTest::newRow("normal") << 2 << QStringList{"signal_normalClicked()"};
        QTest::newRow("close") << 3 << QStringList{"signal_exitClicked()"};
    }

    void clicks()
    {
        QFETCH(int, button);
        QFETCH(QStringList, emitted);
        SignalLog log(bar.get());
        QTest::mouseClick(buttons().at(button), Qt::LeftButton);
        QCOMPARE(log.take(), emitted);
        // A double click is two clicks of the button and no double click of the bar.
        doubleClick(buttons().at(button));
        QCOMPARE(log.take(), emitted + emitted);
    }

    void statusBarLoginAndF12ClickTheLoginButton()
    {
        SignalLog log(bar.get());
        hub()->slot_statusLogin_clicked();
        QCOMPARE(log.take(), QStringList{"signal_loginClicked()"});
    }

    void barItself()
    {
        SignalLog log(bar.get());
        const QPoint empty(40, bar->height() / 2);
        QTest::mouseClick(bar.get(), Qt::LeftButton, Qt::NoModifier, empty);
        QCOMPARE(log.take(), QStringList{});
        doubleClick(bar.get(), empty);
        QCOMPARE(log.take(), QStringList{"signal_doubleClicked()"});
    }
};

QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
