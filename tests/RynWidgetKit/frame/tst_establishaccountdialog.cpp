/*
 * Tests EstablishAccountDialog against a StandInServer started once for the whole class.
 * qrcodePictureAddress is checked as a pure function against a table. The other tests call
 * setQrcodeNetworkPic and read back both what the server recorded and what the label_qrcode label
 * shows. cleanup requires settleReplies() to succeed and then clears the server's request log, so
 * requestsOf in a later test sees only that test's requests.
 */
#include "quietengine.h"
#include "standinserver.h"

#include "establishaccountdialog.h"
#include "lumolabelurl.h"

#include <QSignalSpy>
#include <QtTest>

// The account-opening dialog: the QR picture's address, where the code travels only as a
// query item, the picture as the stand-in draws it, and the close signal.
class TestEstablishAccountDialog : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;

    // Looks the label up by object name among the dialog's children.
    LumoLabelURL *qrcode(EstablishAccountDialog &dialog)
    {
        return dialog.findChild<LumoLabelURL *>("label_qrcode");
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
    }

    void cleanup()
    {
        QVERIFY(settleReplies());
        standIn.server->clearRequests();
    }

    void cleanupTestCase() { standIn.stop(); }

    void pictureAddress_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("address");
        const QString local = "http://127.0.0.1:18080";
        // A service without a closing slash gets one before "cgi-bin"; one that already has a
        // slash keeps its path without doubling it.
        QTest::newRow("plain code") << local << "K7Q2" << local + "/cgi-bin/qrcode.html?s=K7Q2";
        QTest::newRow("service with a path and a closing slash")
            << "https://qr.example/base/" << "K7Q2"
            << "https://qr.example/base/cgi-bin/qrcode.html?s=K7Q2";
        // The whole code is percent-encoded as the value of s, so & and = cannot start a second
        // query item.
        QTest::newRow("a further query item stays in the code")
            << local << "a&s=b" << local + "/cgi-bin/qrcode.html?s=a%26s%3Db";
        // A percent sign is itself encoded, so "%41" reaches the service as the three characters
        // rather than as the letter it would decode to.
        QTest::newRow("fragment, plus, blank and percent stay in the code")
            << local << "x#y+z 1%41" << local + "/cgi-bin/qrcode.html?s=x%23y%2Bz%201%2541";
        QTest::newRow("an address as the code")
            << local << "http://other.example/../p?q=1"
            << local + "/cgi-bin/qrcode.html?s=http%3A%2F%2Fother.example%2F..%2Fp%3Fq%3D1";
        QTest::newRow("Chinese") << local << "开户" << local + "/cgi-bin/qrcode.html?s=%E5%BC%80%E6%88%B7";
        // An empty code still produces the s item, with an empty value.
        QTest::newRow("empty code") << local << "" << local + "/cgi-bin/qrcode.html?s=";
    }

    void pictureAddress()
    {
        QFETCH(QString, service);
        QFETCH(QString, code);
        QFETCH(QString, address);
        QCOMPARE(EstablishAccountDialog::qrcodePictureAddress(service, code), address);
    }

    // The service receives exactly the code, whatever it holds, and the picture is shown.
    void serviceReceivesTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("the stand-in's code") << "open-100001";
        QTest::newRow("query and fragment") << "a&s=b#c";
        QTest::newRow("an address") << "weixin://pay?x=1 2+3%";
        QTest::newRow("Chinese") << "开户二维码";
    }

    void serviceReceivesTheCode()
    {
        QFETCH(QString, code);
        EstablishAccountDialog dialog;
        dialog.show();
        dialog.setQrcodeNetworkPic(
            EstablishAccountDialog::qrcodePictureAddress(standIn.server->baseUrl(QString()), code));
        // The request is already recorded as soon as setQrcodeNetworkPic returns, without any
        // wait.
        const QList<SimRequest> asked = standIn.server->requestsOf("cgi-bin/qrcode.html");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().board, QString());
        // The query holds s and nothing else, and its value decodes back to the exact code.
        QCOMPARE(asked.first().queryKeys(), QStringList{"s"});
        QCOMPARE(asked.first().queryValue("s"), code);
        const QPixmap shown = qrcode(dialog)->pixmap(Qt::ReturnByValue);
        // The picture keeps its own 200×200 size while the label stays 191×191.
        QCOMPARE(shown.size(), QSize(200, 200));
        QCOMPARE(qrcode(dialog)->size(), QSize(191, 191));
    }

    void secondAddressReplacesThePicture()
    {
        EstablishAccountDialog dialog;
        QVERIFY(qrcode(dialog)->text().isEmpty());
        const QString service = standIn.server->baseUrl(QString());
        dialog.setQrcodeNetworkPic(EstablishAccountDialog::qrcodePictureAddress(service, "first"));
        const QImage first = qrcode(dialog)->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!first.isNull());
        dialog.setQrcodeNetworkPic(EstablishAccountDialog::qrcodePictureAddress(service, "second"));
        const QImage second = qrcode(dialog)->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!second.isNull());
        // Different codes yield different pictures, which shows the second call replaced the
        // first.
        QVERIFY(first != second);

        // An address that gives no picture leaves the label empty; the dialog still works.
        QSignalSpy closed(&dialog, &EstablishAccountDialog::signal_closed);
        dialog.show();
        dialog.setQrcodeNetworkPic(standIn.server->baseUrl(QString()) + "missing.png");
        // A failed fetch clears the label rather than keeping the previous picture, and so does a
        // file address.
        QVERIFY(qrcode(dialog)->pixmap(Qt::ReturnByValue).isNull());
        dialog.setQrcodeNetworkPic("file:///etc/passwd");
        QVERIFY(qrcode(dialog)->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(dialog.close());
        QCOMPARE(closed.size(), 1);
    }

    // Closing hides the dialog and tells the market page once; a reject hides it silently.
    void closeSignal()
    {
        EstablishAccountDialog dialog;
        QSignalSpy closed(&dialog, &EstablishAccountDialog::signal_closed);
        dialog.show();
        // close emits signal_closed and reject does not, so the count goes 1, 1, then 2.
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(closed.size(), 1);
        dialog.show();
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(closed.size(), 1);
        dialog.show();
        QVERIFY(dialog.close());
        QCOMPARE(closed.size(), 2);
    }
};

QTEST_MAIN(TestEstablishAccountDialog)
#include "tst_establishaccountdialog.moc"
