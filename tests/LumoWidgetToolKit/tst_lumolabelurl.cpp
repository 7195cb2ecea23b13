/*
 * Qt Test cases for LumoLabelURL, which fetches a picture from a web address and shows it as the
 * label's pixmap. A local HTTP server, started once in initTestCase, serves canned replies by
 * path: good pictures, an error status, a non-picture, an empty body, one set to hang, and
 * pictures too large for a set cap. Each test reads the pixmap right after setNetworkPic, so the
 * fetch has ended by the time the call returns. The server's request and connection counts show
 * whether a fetch was attempted at all.
 */
#include "loopbackhttpserver.h"
#include "lumolabelurl.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A solid colour, so any pixel of the scaled result, such as the centre one checked later, must be
// that colour.
QByteArray redPicture()
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 10));
    return png(image);
}

// Noise does not compress, so the file stays about as large as its pixels.
QByteArray noisyPicture()
{
    // The seed is fixed, so every call yields the same bytes. The size caps rely on this when they
    // call it again to compute half, or one more than, its size.
    QImage image(64, 64, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    return png(image);
}

// Other response fields keep their defaults; initTestCase changes status, withLength and hang on
// copies.
LoopbackHttpServer::Response ok(const QByteArray &body, const QByteArray &type = "image/png")
{
    LoopbackHttpServer::Response r;
    r.contentType = type;
    r.body = body;
    return r;
}

} // namespace

class TestLumoLabelURL : public QObject
{
    Q_OBJECT

private:
    LoopbackHttpServer server;

    // An empty label has a null pixmap.
    static bool isEmpty(const QLabel &label)
    {
        return label.pixmap(Qt::ReturnByValue).isNull();
    }

private Q_SLOTS:
    // /missing.png is never registered, which gives the not-found case.
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.setResponse("/pic.png", ok(redPicture()));
        server.setResponse("/noise.png", ok(noisyPicture()));
        LoopbackHttpServer::Response unsized = ok(noisyPicture());
        unsized.withLength = false;
        server.setResponse("/unsized-noise.png", unsized);
        LoopbackHttpServer::Response failed = ok(redPicture());
        failed.status = 500;
        server.setResponse("/error.png", failed);
        server.setResponse("/garbage", ok("not a picture", "text/plain"));
        server.setResponse("/empty", ok(QByteArray()));
        LoopbackHttpServer::Response hang;
        hang.hang = true;
        server.setResponse("/hang", hang);
    }

    void pictureIsShownAtTheImageSize_data()
    {
        QTest::addColumn<QSize>("imageSize"); // invalid: not set
        QTest::addColumn<QSize>("shown");
        // Without setImageSize, the 300×100 picture is shown at 151×41.
        QTest::newRow("default") << QSize() << QSize(151, 41);
        QTest::newRow("set") << QSize(50, 60) << QSize(50, 60);
    }
    void pictureIsShownAtTheImageSize()
    {
        QFETCH(QSize, imageSize);
        QFETCH(QSize, shown);
        LumoLabelURL label;
        QCOMPARE(label.metaObject()->className(), "LumoLabelURL");
        if (imageSize.isValid())
            label.setImageSize(imageSize.width(), imageSize.height());
        label.setNetworkPic(server.url("/pic.png"));
        const QPixmap pixmap = label.pixmap(Qt::ReturnByValue);
        QCOMPARE(pixmap.size(), shown);
        QCOMPARE(pixmap.toImage().pixelColor(shown.width() / 2, shown.height() / 2),
                 QColor(200, 10, 10));
    }

    void failedLoadLeavesTheLabelEmpty_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("http error") << "/error.png";
        QTest::newRow("not found") << "/missing.png";
        QTest::newRow("not a picture") << "/garbage";
        QTest::newRow("no bytes") << "/empty";
        QTest::newRow("over the time limit") << "/hang";
        QTest::newRow("over the size cap") << "/noise.png";
        QTest::newRow("over the size cap, no length") << "/unsized-noise.png";
    }
    void failedLoadLeavesTheLabelEmpty()
    {
        QFETCH(QString, path);
        LumoLabelURL label;
        // A good picture is shown first, so the test proves a failed load clears it rather than
        // merely never setting one.
        label.setNetworkPic(server.url("/pic.png"));
        QVERIFY(!isEmpty(label));

        label.setTimeLimit(300);
        // Half the noise file's size puts both noise paths over the cap, including the one sent
        // with withLength off.
        label.setSizeLimit(noisyPicture().size() / 2);
        label.setNetworkPic(server.url(path));
        QVERIFY(isEmpty(label));
        // The path must have been requested, so the emptiness comes from the reply and not from a
        // skipped fetch.
        QVERIFY(server.requestedPaths().contains(path));
    }

    void pictureUnderTheCapIsShown()
    {
        LumoLabelURL label;
        // A cap one byte above the file's size lets it through.
        label.setSizeLimit(noisyPicture().size() + 1);
        label.setNetworkPic(server.url("/noise.png"));
        QVERIFY(!isEmpty(label));
    }

    // The label's window may close and delete it while the fetch waits: the wait ends
    // at once instead of running on until the time limit.
    void deletingTheLabelEndsTheWait()
    {
        // The label is on the heap because the timer deletes it; QPointer turns null once that
        // happens.
        auto *label = new LumoLabelURL;
        QPointer<LumoLabelURL> alive(label);
        label->setTimeLimit(60000);
        // The zero-delay timer can fire only once the fetch's wait runs the event loop, so the
        // label is deleted mid-fetch.
        QTimer::singleShot(0, &server, [label] { delete label; });
        bool overdue = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&overdue] { overdue = true; });
        watchdog.start(30000); // against a hang, far below the 60 s limit
        label->setNetworkPic(server.url("/hang"));
        QVERIFY(!alive);
        QVERIFY(!overdue);
    }

    // A second picture asked for while the first still loads is the one that stays,
    // however the first fetch ends.
    void laterPictureWins()
    {
        LumoLabelURL label;
        label.setTimeLimit(300);
        // This fires inside the first fetch's wait, so the second request starts before the hung
        // first one ends at its time limit.
        QTimer::singleShot(0, &server, [&] { label.setNetworkPic(server.url("/pic.png")); });
        label.setNetworkPic(server.url("/hang"));
        QVERIFY(!isEmpty(label));
    }

    void onlyWebAddressesAreFetched_data()
    {
        // Each row is either not HTTP(S) or has no host; none may reach the server or show the
        // local copy of the picture.
        QTest::addColumn<QString>("address"); // %1: the server's port, %2: a local picture
        QTest::newRow("file") << "file://%2";
        QTest::newRow("plain path") << "%2";
        QTest::newRow("ftp") << "ftp://127.0.0.1:%1/pic.png";
        QTest::newRow("data") << "data:image/png;base64,AAAA";
        QTest::newRow("no host") << "http:///pic.png";
        QTest::newRow("empty") << "";
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QFile local(tmp.filePath("local.png"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(redPicture());
        local.close();

        LumoLabelURL label;
        label.setNetworkPic(server.url("/pic.png"));
        // The count is taken after a good load, so an unchanged count proves the refused address
        // sent nothing.
        const int before = server.requestedPaths().size();
        label.setNetworkPic(address.arg(server.port()).arg(local.fileName()));
        QVERIFY(isEmpty(label));
        QCOMPARE(server.requestedPaths().size(), before);
    }

    void httpsIsAccepted()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS support");
        // The server speaks no TLS: the fetch is tried (it connects) and fails, leaving it empty.
        LumoLabelURL label;
        label.setTimeLimit(300);
        // One more connection shows the https address was tried; the pixmap stays empty because
        // the handshake cannot succeed.
        const int before = server.connectionCount();
        label.setNetworkPic(QString("https://127.0.0.1:%1/pic.png").arg(server.port()));
        QVERIFY(isEmpty(label));
        QCOMPARE(server.connectionCount(), before + 1);
    }
};

// QTEST_MAIN builds a full application, which labels and pixmaps need.
QTEST_MAIN(TestLumoLabelURL)
#include "tst_lumolabelurl.moc"
