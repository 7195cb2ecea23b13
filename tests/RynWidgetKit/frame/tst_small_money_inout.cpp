#include "codecountend.h"
#include "logcapture.h"
#include "messageboxreader.h"
#include "moneyaccount.h"
#include "quietengine.h"
#include "widgetparts.h"

#include "codecountdown.h"
#include "lumoglobalfunction.h"
#include "lumolabelurl.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynsyncoutcome.h"
#include "simfault.h"
#include "small_money_inout.h"

#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QString text(QWidget *dialog, const QString &label)
{
    return part<QLabel>(dialog, label)->text();
}

void press(QWidget *dialog, const QString &name)
{
    QTest::mouseClick(part<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// Types an amount over the spin box's value, as a user does.
void typeAmount(QWidget *dialog, const QString &amount)
{
    auto *spin = part<QDoubleSpinBox>(dialog, "doubleSpinBox_moneyValue");
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, amount);
}

// One second of the code's countdown: its own timer fires.
void passSecond(CodeCountdown *countdown)
{
    QMetaObject::invokeMethod(countdown->findChild<QTimer *>(), "timeout");
}

} // namespace

// The money in/out dialog against the stand-in: what it shows from the cache, the checks
// before sending, what the server receives, and what the user hears back.
class TestSmallMoneyInOut : public QObject
{
    Q_OBJECT

private:
    // A second account of the stand-in.
    const QString OtherTel = QStringLiteral("13955550066");
    const QString OtherPassword = QStringLiteral("other-pass3");
    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;
    RynServerEngine *engine = nullptr;

    static QString sent(const QString &path, const QJsonObject &params)
    {
        return StandInServer::describe(path, params);
    }

    int pictureRequests() const
    {
        int count = 0;
        for (const SimRequest &request : standIn.server->requests())
            count += request.path.startsWith("images/") ? 1 : 0;
        return count;
    }

    // What the server received besides pictures and the capital that follows a transfer.
    QStringList actionsReceived() const
    {
        QStringList lines;
        for (const QString &line : standIn.received()) {
            if (!line.startsWith("images/") && !line.startsWith("cap.html "))
                lines << line;
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.addAccount({{"tel", OtherTel}, {"password", OtherPassword}, {"money", 500.0}}, &error),
                 qPrintable(error));
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        cache = RynServerCache::getRynServerCacheInstance();
        engine = RynServerEngine::getRynServerEngineInstance();
        QVERIFY(MoneyAccount::logIn(standIn));
        QSignalSpy card(cache, &RynServerCache::signal_cache_MyBankcard_finded);
        engine->sendRequest_Mybankcard();
        QCOMPARE(card.size(), 1);
        QCOMPARE(cache->myAccount.phone, SimDemoAccount::tel());
        // What the log-in asked is no case's: each starts from an empty record, also when
        // run alone.
        standIn.server->clearRequests();
    }

    void cleanup()
    {
        QVERIFY(settleReplies());
        standIn.server->clearFaults();
        standIn.server->clearRequests();
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
    }

    void cleanupTestCase() { standIn.stop(); }

    void opensInMoneyInWithTheCachedAccount()
    {
        Small_Money_InOut dialog;
        QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(1098, 596));
        QVERIFY(part<QPushButton>(&dialog, "pushButton_in")->isChecked());
        QVERIFY(!part<QPushButton>(&dialog, "pushButton_out")->isChecked());
        QCOMPARE(text(&dialog, "label_money"), QString("入金金额："));
        QCOMPARE(text(&dialog, "label_available_value"), QString("100.00万元"));
        QCOMPARE(text(&dialog, "label_bank_number"), QString("尾号：8888"));
        // The server's card tail is never read as markup.
        QCOMPARE(part<QLabel>(&dialog, "label_bank_number")->textFormat(), Qt::PlainText);
        QCOMPARE(text(&dialog, "label_moneyPrompt"), QString());
        QCOMPARE(text(&dialog, "label_codePrompt"), QString());
        QVERIFY(part<QLineEdit>(&dialog, "lineEdit_validateCode_value")->isVisible());
        QVERIFY(part<QPushButton>(&dialog, "pushButton_getValidataCode")->isVisible());
        auto *bank = part<LumoLabelURL>(&dialog, "label_bank_pictrue");
        QTRY_VERIFY(!bank->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(bank->pixmap(Qt::ReturnByValue).size(), QSize(151, 41));
        QCOMPARE(part<QDoubleSpinBox>(&dialog, "doubleSpinBox_moneyValue")->maximum(), 10000000.0);
    }

    void modes()
    {
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        press(&dialog, "pushButton_ok");
        QCOMPARE(text(&dialog, "label_moneyPrompt"), QString("ⓘ请输入正确金额"));

        press(&dialog, "pushButton_out");
        QCOMPARE(text(&dialog, "label_moneyPrompt"), QString());
        QCOMPARE(text(&dialog, "label_money"), QString("出金金额："));
        QVERIFY(part<QPushButton>(&dialog, "pushButton_out")->isChecked());
        QVERIFY(!part<QPushButton>(&dialog, "pushButton_in")->isChecked());
        for (const char *name : {"label_validateCode", "lineEdit_validateCode_value",
                                 "pushButton_getValidataCode"})
            QVERIFY(!part<QWidget>(&dialog, name)->isVisible());
        // A second press keeps the mode.
        press(&dialog, "pushButton_out");
        QVERIFY(part<QPushButton>(&dialog, "pushButton_out")->isChecked());

        press(&dialog, "pushButton_in");
        QVERIFY(part<QPushButton>(&dialog, "pushButton_in")->isChecked());
        QCOMPARE(text(&dialog, "label_money"), QString("入金金额："));
        QVERIFY(part<QLineEdit>(&dialog, "lineEdit_validateCode_value")->isVisible());
    }

    void agreementGatesOk()
    {
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        auto *agree = part<QToolButton>(&dialog, "toolButton_agree");
        auto *ok = part<QPushButton>(&dialog, "pushButton_ok");
        QVERIFY(agree->isChecked() && ok->isEnabled());
        press(&dialog, "toolButton_agree");
        QVERIFY(!ok->isEnabled());
        press(&dialog, "pushButton_ok");
        QCOMPARE(text(&dialog, "label_moneyPrompt"), QString());
        press(&dialog, "toolButton_agree");
        QVERIFY(ok->isEnabled());
    }

    // Every check and what reaches the server, as one table; amounts keep every cent.
    void checksAndRequests_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("amount");   // as typed
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("moneyPrompt");
        QTest::addColumn<QString>("codePrompt");
        QTest::addColumn<QString>("request"); // what the server received, if anything
        QTest::addColumn<QString>("box");

        const QString in = "pushButton_in", out = "pushButton_out";
        const QString amountWrong = "ⓘ请输入正确金额", codeWrong = "ⓘ请输入6位验证码";
        auto moneyIn = [](const QString &money, const QString &code) {
            return sent("pay/trade.html",
                        {{"money", money}, {"smsCode", code}, {"orderDate", ""}, {"orderId", ""}});
        };
        auto moneyOut = [](const QString &money) { return sent("pay/cash-deal.html", {{"money", money}}); };

        QTest::newRow("in: nothing typed") << in << "" << "123456" << amountWrong << "" << "" << "";
        QTest::newRow("in: 0.00") << in << "0.00" << "123456" << amountWrong << "" << "" << "";
        QTest::newRow("in: third decimal dropped") << in << "0.009" << "123456" << amountWrong << ""
                                                   << "" << "";
        QTest::newRow("in: 5-character code") << in << "0.01" << "12345" << "" << codeWrong << ""
                                              << "";
        QTest::newRow("in: 7-character code") << in << "0.01" << "1234567" << "" << codeWrong << ""
                                              << "";
        QTest::newRow("in: amount checked first") << in << "0" << "" << amountWrong << "" << ""
                                                  << "";
        QTest::newRow("in: 0.01 and six letters, no code asked for")
            << in << "0.01" << "abcdef" << "" << "" << moneyIn("0.01", "abcdef")
            << "验证码错误或已过期";
        QTest::newRow("in: 131072.01 keeps its cent")
            << in << "131072.01" << "000000" << "" << "" << moneyIn("131072.01", "000000")
            << "验证码错误或已过期";
        QTest::newRow("out: 0") << out << "0" << "" << amountWrong << "" << "" << "";
        QTest::newRow("out: code field ignored")
            << out << "131072.01" << "12" << "" << "" << moneyOut("131072.01") << "出金成功";
        QTest::newRow("out: ten million and one cent less")
            << out << "9999999.99" << "" << "" << "" << moneyOut("9999999.99") << "可用资金不足";
        QTest::newRow("out: typing stops at ten million")
            << out << "123456789" << "" << "" << "" << moneyOut("1234567.00") << "可用资金不足";
    }

    void checksAndRequests()
    {
        QFETCH(QString, mode);
        QFETCH(QString, amount);
        QFETCH(QString, code);
        QFETCH(QString, moneyPrompt);
        QFETCH(QString, codePrompt);
        QFETCH(QString, request);
        QFETCH(QString, box);

        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        press(&dialog, mode);
        // A first press with nothing typed leaves a prompt the second press must clear.
        press(&dialog, "pushButton_ok");
        QCOMPARE(text(&dialog, "label_moneyPrompt"), QString("ⓘ请输入正确金额"));

        typeAmount(&dialog, amount);
        part<QLineEdit>(&dialog, "lineEdit_validateCode_value")->setText(code);
        QString boxText;
        const auto answerer = readMessageBox(&boxText);
        press(&dialog, "pushButton_ok");
        QVERIFY(StandInServer::waitIdle());
        QTRY_COMPARE(boxText, box);

        QCOMPARE(text(&dialog, "label_moneyPrompt"), moneyPrompt);
        QCOMPARE(text(&dialog, "label_codePrompt"), codePrompt);
        QCOMPARE(actionsReceived(), request.isEmpty() ? QStringList() : QStringList{request});
    }

    // The whole money in: the code the stand-in prints, the countdown, the transfer, and the
    // available funds that follow the new capital.
    void moneyInWithTheCodeSent()
    {
        LogCapture log;
        QVERIFY(MoneyAccount::refreshCapital());
        const double before = cache->capInfo.remaider;
        QPointer<Small_Money_InOut> dialog = new Small_Money_InOut;
        dialog->show();
        auto *codeButton = part<QPushButton>(dialog, "pushButton_getValidataCode");
        press(dialog, "pushButton_getValidataCode");
        QCOMPARE(actionsReceived(), QStringList{sent("pay/send.html", {{"tel", SimDemoAccount::tel()}})});
        QVERIFY(!codeButton->isEnabled());
        QCOMPARE(codeButton->text(), QString("重新发送(60)"));

        // A second code replaces the first order and restarts the countdown.
        auto *countdown = dialog->findChild<CodeCountdown *>();
        for (int i = 0; i < 10; ++i)
            passSecond(countdown);
        QCOMPARE(codeButton->text(), QString("重新发送(50)"));
        standIn.server->clearRequests();
        dialog->buttonClicked_getCode();
        QCOMPARE(countdown->secondsLeft(), 60);
        const QString pattern = "money-in code for " + SimDemoAccount::tel() + ", order (\\w+): ";
        QStringList orders;
        for (const QString &line : qAsConst(log.lines)) {
            const QRegularExpressionMatch match = QRegularExpression(pattern).match(line);
            if (match.hasMatch())
                orders << match.captured(1);
        }
        QCOMPARE(orders.size(), 2);
        const QString code = log.find("money-in code for " + SimDemoAccount::tel() + ", order "
                                      + orders.last() + ": (\\d+)");
        QCOMPARE(code.size(), 6);

        typeAmount(dialog, "2500.05");
        part<QLineEdit>(dialog, "lineEdit_validateCode_value")->setText(code);
        standIn.server->clearRequests();
        QString boxText;
        const auto answerer = readMessageBox(&boxText);
        press(dialog, "pushButton_ok");
        QTRY_COMPARE(boxText, QString("入金成功"));
        const SimRequest transfer = standIn.server->requestsOf("pay/trade.html").value(0);
        QCOMPARE(transfer.params.value("money").toString(), QString("2500.05"));
        QCOMPARE(transfer.params.value("orderId").toString(), orders.last());
        QCOMPARE(transfer.params.value("orderDate").toString(),
                 standIn.server->clock().nowCst().toString("yyyyMMdd"));
        QTRY_VERIFY(qAbs(cache->capInfo.remaider - (before + 2500.05)) < 0.001);
        QCOMPARE(text(dialog, "label_available_value"),
                 LumoGlobalFunction::getMoneyString(before + 2500.05) + "元");

        // The countdown runs on to its end: the button reads as at the start again.
        for (int i = 0; i < CodeCountdown::seconds && countdown->isRunning(); ++i)
            passSecond(countdown);
        QVERIFY(!countdown->isRunning());
        QVERIFY(codeButton->isEnabled());
        QCOMPARE(codeButton->text(), QString("获取验证码"));

        press(dialog, "toolButton_close");
        QTRY_VERIFY(dialog.isNull());
        for (const QString &line : qAsConst(log.lines)) {
            if (!line.startsWith("simserver:"))
                QVERIFY2(!line.contains(code), qPrintable(line));
        }
    }

    void codeRequestRefusals_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("box");
        QTest::newRow("short phone") << "1380000000" << false << "获取身份失败，请关闭此页并重新登录！";
        QTest::newRow("no phone") << "" << false << "获取身份失败，请关闭此页并重新登录！";
        QTest::newRow("another account's phone") << "13900000000" << true << "手机号与账户不符";
    }

    // Nothing counts down unless the server sent a code.
    void codeRequestRefusals()
    {
        QFETCH(QString, phone);
        QFETCH(bool, sent);
        QFETCH(QString, box);
        const QString kept = cache->myAccount.phone;
        cache->myAccount.phone = phone;
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        cache->myAccount.phone = kept;
        QString boxText;
        const auto answerer = readMessageBox(&boxText);
        press(&dialog, "pushButton_getValidataCode");
        QTRY_COMPARE(boxText, box);
        QCOMPARE(standIn.server->requestsOf("pay/send.html").size(), sent ? 1 : 0);
        QVERIFY(part<QPushButton>(&dialog, "pushButton_getValidataCode")->isEnabled());
        QVERIFY(!dialog.findChild<CodeCountdown *>()->isRunning());
    }

    // A lost answer is told as an unknown outcome, and the capital is asked again; no second
    // transfer is offered while the first waits.
    void lostAnswers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        const QString notice = "%1结果未知（%2），请先查看可用资金是否已变动";
        QTest::newRow("money out, silent server")
            << "pushButton_out" << "pay/cash-deal.html" << int(SimFault::NoAnswer)
            << notice.arg("出金", "服务器响应超时");
        QTest::newRow("money out, server error")
            << "pushButton_out" << "pay/cash-deal.html" << int(SimFault::HttpError)
            << notice.arg("出金", "网络错误");
        QTest::newRow("money out, line closed once carried out")
            << "pushButton_out" << "pay/cash-deal.html" << int(SimFault::HangUp)
            << notice.arg("出金", "网络错误");
        QTest::newRow("money in, silent server")
            << "pushButton_in" << "pay/trade.html" << int(SimFault::NoAnswer)
            << notice.arg("入金", "服务器响应超时");
        QTest::newRow("money in, garbage")
            << "pushButton_in" << "pay/trade.html" << int(SimFault::Garbage)
            << notice.arg("入金", "服务器应答无法识别");
    }

    void lostAnswers()
    {
        QFETCH(QString, mode);
        QFETCH(QString, path);
        QFETCH(int, fault);
        QFETCH(QString, notice);
        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            access->setRequestTimeout(1500);
        // The error comes late enough for the second press to meet the waiting request.
        SimFault late = SimFault::of(SimFault::Kind(fault));
        late.delayMs = 700;
        standIn.server->setFault(path, late);
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        press(&dialog, mode);
        typeAmount(&dialog, "10.00");
        part<QLineEdit>(&dialog, "lineEdit_validateCode_value")->setText("123456");

        // The user presses again as soon as the first request reached the server.
        bool pressedAgain = false;
        bool offeredWhileWaiting = true;
        QTimer again;
        connect(&again, &QTimer::timeout, this, [&] {
            if (standIn.server->requestsOf(path).isEmpty())
                return;
            again.stop();
            pressedAgain = true;
            offeredWhileWaiting = part<QPushButton>(&dialog, "pushButton_ok")->isEnabled();
            press(&dialog, "pushButton_ok");
        });
        again.start(10);
        QString boxText;
        const auto answerer = readMessageBox(&boxText, 15000);
        press(&dialog, "pushButton_ok");
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(pressedAgain);
        QVERIFY(!offeredWhileWaiting);
        QCOMPARE(boxText, notice);
        QCOMPARE(standIn.server->requestsOf(path).size(), 1);
        QTRY_COMPARE(standIn.server->requestsOf("cap.html").size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(part<QPushButton>(&dialog, "pushButton_ok")->isEnabled());
    }

    // The dialog is built anew at each open. Closed while its transfer waits and opened again,
    // it offers no second transfer (OK off and drawn greyed, a press sends nothing); the one
    // answer is told once, by the dialog that sent it, which goes only then.
    void reopenedWhileATransferWaits_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("box");
        QTest::newRow("money in")
            << "pushButton_in" << "pay/trade.html"
            << sent("pay/trade.html",
                    {{"money", "10.00"}, {"smsCode", "123456"}, {"orderDate", ""}, {"orderId", ""}})
            << "验证码错误或已过期";
        QTest::newRow("money out") << "pushButton_out" << "pay/cash-deal.html"
                                   << sent("pay/cash-deal.html", {{"money", "10.00"}}) << "出金成功";
    }

    void reopenedWhileATransferWaits()
    {
        QFETCH(QString, mode);
        QFETCH(QString, path);
        QFETCH(QString, request);
        QFETCH(QString, box);
        standIn.server->setFault(path, SimFault::delay(1500));
        QPointer<Small_Money_InOut> first = new Small_Money_InOut;
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        press(first, mode);
        typeAmount(first, "10.00");
        part<QLineEdit>(first, "lineEdit_validateCode_value")->setText("123456");
        const QImage on = drawnAs(part<QPushButton>(first, "pushButton_ok"));

        std::unique_ptr<Small_Money_InOut> second;
        bool offered = true, greyed = false, firstStayedHidden = false;
        WhenReceived meanwhile(standIn.server.get(), path, [&] {
            press(first, "toolButton_close");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            firstStayedHidden = first && first->isHidden();
            second = std::make_unique<Small_Money_InOut>();
            second->setAttribute(Qt::WA_DeleteOnClose, false);
            second->show();
            QVERIFY(QTest::qWaitForWindowExposed(second.get()));
            press(second.get(), mode);
            auto *ok = part<QPushButton>(second.get(), "pushButton_ok");
            offered = ok->isEnabled();
            greyed = drawnGreyed(drawnAs(ok), on);
            typeAmount(second.get(), "20.00");
            part<QLineEdit>(second.get(), "lineEdit_validateCode_value")->setText("654321");
            press(second.get(), "pushButton_ok");
        });
        QString boxText;
        auto answerer = readMessageBox(&boxText, 15000);
        press(first, "pushButton_ok");
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        QVERIFY(meanwhile.ran());
        QVERIFY(firstStayedHidden);
        QVERIFY(!offered);
        QVERIFY(greyed);
        // Only the first transfer reached the server, and only its answer is told.
        QCOMPARE(actionsReceived(), QStringList{request});
        QCOMPARE(boxText, box);
        QTRY_VERIFY(first.isNull());
        auto *ok = part<QPushButton>(second.get(), "pushButton_ok");
        QTRY_VERIFY(ok->isEnabled());
        QCOMPARE(text(second.get(), "label_moneyPrompt"), QString());

        // Now the second dialog's transfer goes out and is told.
        boxText.clear();
        answerer = readMessageBox(&boxText, 15000);
        press(second.get(), "pushButton_ok");
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        QCOMPARE(standIn.server->requestsOf(path).size(), 2);
    }

    // Money out waits in a local event loop. A dialog opened meanwhile and run modal, as the
    // market page runs it, holds that loop until it closes; its OK is off while the transfer
    // waits, and offered as soon as the answer has been told, with the dialog still open.
    void transferOfferedAgainInADialogOpenedMeanwhile()
    {
        standIn.server->setFault("pay/cash-deal.html", SimFault::delay(700));
        QPointer<Small_Money_InOut> first = new Small_Money_InOut;
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        press(first, "pushButton_out");
        typeAmount(first, "10.00");

        QString boxText;
        ModalAnswerer box(
            [&](QWidget *shown) {
                boxText = shown->findChild<QLabel *>("label_content")->text();
                shown->findChild<QPushButton *>("pushButton_accept")->click();
            },
            15000, "LumoFramlessMessageBox");
        bool offeredAtOpen = true, offeredOnceTold = false;
        ModalAnswerer user(
            [&](QWidget *second) {
                press(second, "pushButton_out");
                auto *ok = part<QPushButton>(second, "pushButton_ok");
                offeredAtOpen = ok->isEnabled();
                offeredOnceTold =
                    QTest::qWaitFor([&] { return !boxText.isEmpty() && ok->isEnabled(); }, 5000);
                press(second, "toolButton_close");
            },
            15000, "Small_Money_InOut");
        WhenReceived meanwhile(standIn.server.get(), "pay/cash-deal.html", [&] {
            press(first, "toolButton_close");
            (new Small_Money_InOut)->exec();
        });
        press(first, "pushButton_ok");
        QVERIFY(meanwhile.ran());
        QVERIFY(user.answered());
        QVERIFY(!offeredAtOpen);
        QVERIFY(offeredOnceTold);
        QVERIFY2(boxText.contains(QStringLiteral("出金成功")), qPrintable(boxText));
        QCOMPARE(standIn.server->requestsOf("pay/cash-deal.html").size(), 1);
        QTRY_VERIFY(first.isNull());
    }

    // The code request waits for its late answer: its button is off meanwhile, so a second
    // press sends nothing; the answer then starts the countdown.
    void codeRequestNotOfferedWhileItWaits()
    {
        standIn.server->setFault("pay/send.html", SimFault::delay(700));
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        auto *codeButton = part<QPushButton>(&dialog, "pushButton_getValidataCode");
        bool offeredWhileWaiting = true;
        WhenReceived meanwhile(standIn.server.get(), "pay/send.html", [&] {
            offeredWhileWaiting = codeButton->isEnabled();
            press(&dialog, "pushButton_getValidataCode");
        });
        press(&dialog, "pushButton_getValidataCode");
        QVERIFY(meanwhile.ran());
        QVERIFY(!offeredWhileWaiting);
        QCOMPARE(standIn.server->requestsOf("pay/send.html").size(), 1);
        QVERIFY(dialog.findChild<CodeCountdown *>()->isRunning());
        QVERIFY(!codeButton->isEnabled());
    }

    // The code's count runs out while a money in waits for its late answer: the code button
    // stays off and drawn greyed; the answer offers it again.
    void codeCountEndingWhileATransferWaitsOffersNothing()
    {
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *codeButton = part<QPushButton>(&dialog, "pushButton_getValidataCode");
        const QImage on = drawnAs(codeButton);
        press(&dialog, "pushButton_getValidataCode");
        auto *countdown = dialog.findChild<CodeCountdown *>();
        QVERIFY(countdown->isRunning());
        typeAmount(&dialog, "10.00");
        // A code the server never sent: the transfer is refused, the money left where it is.
        QTest::keyClicks(part<QLineEdit>(&dialog, "lineEdit_validateCode_value"), "abcdef");

        countEndsWhileTheActionWaits(standIn.server.get(), "pay/trade.html", countdown, codeButton, on,
                                     [&] { press(&dialog, "pushButton_ok"); });
    }

    // The bank picture is fetched again only when its address changed, and only from the web.
    void bankPicture_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the server's host") << "" << true;
        QTest::newRow("a local file") << "file:///etc/" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/images/" << false;
    }

    void bankPicture()
    {
        QFETCH(QString, host);
        QFETCH(bool, shown);
        LogCapture log;
        const RYNQZBankCard kept = cache->bankCard;
        if (!host.isEmpty())
            cache->bankCard.host = host;
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        auto *label = part<LumoLabelURL>(&dialog, "label_bank_pictrue");
        if (shown)
            QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        else
            QTRY_VERIFY(log.contains("picture refused: not an http or https address"));
        QCOMPARE(pictureRequests(), shown ? 1 : 0);

        dialog.hide();
        dialog.show();
        bool later = false;
        QTimer::singleShot(0, this, [&later] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(pictureRequests(), shown ? 1 : 0);

        cache->bankCard = kept;
        cache->bankCard.bankImg = "other";
        dialog.hide();
        dialog.show();
        cache->bankCard = kept;
        QTRY_COMPARE(pictureRequests(), shown ? 2 : 1);
        QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    }

    // Closing while the bank picture is still on its way ends the wait and deletes the dialog.
    void closedWhileThePictureLoads()
    {
        SimFault slow = SimFault::delay(3000);
        standIn.server->setFault("images/" + cache->bankCard.bankImg + ".jpg", slow);
        QPointer<Small_Money_InOut> dialog = new Small_Money_InOut;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (pictureRequests() == 0 || !dialog)
                return;
            closer.stop();
            QTest::mouseClick(part<QToolButton>(dialog, "toolButton_close"), Qt::LeftButton);
        });
        closer.start(10);
        dialog->show();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(pictureRequests(), 1);
    }

    // Another account's login closes an open dialog: its money, phone and code were the
    // account before's. One opened before the new account's record and capital have come
    // shows none of the account before's money and sends it no code; once they have come,
    // the dialog is the new account's.
    void anotherAccountsLogin()
    {
        QPointer<Small_Money_InOut> open = new Small_Money_InOut;
        open->show();
        // What the earlier cases left of the demo account's million.
        QVERIFY(text(open, "label_available_value").endsWith("万元"));
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        actions->sendRequest_login(OtherTel, OtherPassword);
        QCOMPARE(actions->loggedInTel(), OtherTel);
        QVERIFY(!open || open->isHidden());
        QTRY_VERIFY(!open);

        {
            Small_Money_InOut dialog;
            dialog.setAttribute(Qt::WA_DeleteOnClose, false);
            dialog.show();
            QCOMPARE(text(&dialog, "label_available_value"), QString("--"));
            QString boxText;
            const auto answerer = readMessageBox(&boxText);
            press(&dialog, "pushButton_getValidataCode");
            QTRY_COMPARE(boxText, QString("获取身份失败，请关闭此页并重新登录！"));
            QCOMPARE(standIn.server->requestsOf("pay/send.html").size(), 0);
        }

        QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
        engine->sendRequest_Myaccount();
        QVERIFY(account.wait());
        QVERIFY(MoneyAccount::refreshCapital());
        {
            Small_Money_InOut dialog;
            dialog.setAttribute(Qt::WA_DeleteOnClose, false);
            dialog.show();
            QCOMPARE(text(&dialog, "label_available_value"), QString("500.00元"));
        }

        // The demo account again, as the other cases find it.
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        QCOMPARE(actions->loggedInTel(), SimDemoAccount::tel());
        engine->sendRequest_Myaccount();
        QVERIFY(account.wait());
        QVERIFY(MoneyAccount::refreshCapital());
    }

    // The server's refusal is shown in its words, as text and not as markup.
    void reasonShownAsSent_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("money-in code") << "pushButton_in" << "pay/send.html" << "pushButton_getValidataCode";
        QTest::newRow("money in") << "pushButton_in" << "pay/trade.html" << "pushButton_ok";
        QTest::newRow("money out") << "pushButton_out" << "pay/cash-deal.html" << "pushButton_ok";
    }

    void reasonShownAsSent()
    {
        QFETCH(QString, mode);
        QFETCH(QString, path);
        QFETCH(QString, pressed);
        const QString reason = "<a href='http://x.example/'>点此</a> &amp; <b>重试</b>";
        const QJsonObject refusal{{"status", 0}, {"msg", reason}};
        standIn.server->setFault(
            path, SimFault::raw(path.toUtf8() + '(' + QJsonDocument(refusal).toJson(QJsonDocument::Compact) + ')'));
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        press(&dialog, mode);
        typeAmount(&dialog, "10.00");
        part<QLineEdit>(&dialog, "lineEdit_validateCode_value")->setText("123456");
        QString boxText;
        const auto answerer = readMessageBox(&boxText, 15000);
        press(&dialog, pressed);
        QTRY_COMPARE(boxText, reason);
        QCOMPARE(standIn.server->requestsOf(path).size(), 1);
    }

    // The money out waits for its slow answer when the login ends (as the windows end it when
    // the server says the account logged in elsewhere): its success is told, and the capital
    // is not asked for under the ended login.
    void transferAnsweredAfterTheLoginEnded()
    {
        standIn.server->setFault(URL_Request_Action_OutMoney, SimFault::delay(1500));
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        const auto loggedInAgain = qScopeGuard([this] { QVERIFY(MoneyAccount::logIn(standIn)); });
        Small_Money_InOut dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        press(&dialog, "pushButton_out");
        typeAmount(&dialog, "10.00");
        part<QLineEdit>(&dialog, "lineEdit_validateCode_value")->setText("123456");
        QObject guard;
        QTimer::singleShot(300, &guard, [engine] { engine->endLogin(); });
        QString boxText;
        const auto answerer = readMessageBox(&boxText, 15000);
        press(&dialog, "pushButton_ok");
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        QVERIFY(boxText.contains(QStringLiteral("出金成功")));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_OutMoney).size(), 1);
        QCOMPARE(standIn.server->requestsOf("cap.html").size(), 0);
    }
};

QTEST_MAIN(TestSmallMoneyInOut)
#include "tst_small_money_inout.moc"
