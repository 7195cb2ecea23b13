/*
 * Checks the parts of the request protocol that need no network. These are the path table and its
 * split between cache-handled and action paths, the pending-reply record, JSONP unwrapping,
 * repeated-key detection, guarded JSON reading, MD5 and query escaping, RSA public-key encryption,
 * log masking and sync outcome kinds. The encryption slots generate fresh keys with OpenSSL and
 * write only the public half to a PEM file. RynRequestCrypto encrypts from that file, and the
 * private key decrypts locally to prove the round trip. No slot depends on another: each builds
 * its own temporary files and objects.
 */
#include "requestpathtable.h"
#include "rynjsonp.h"
#include "rynlogmask.h"
#include "rynreplyjson.h"
#include "rynrequestcrypto.h"
#include "rynserverreplyparament.h"
#include "rynsyncoutcome.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

// Deleter that lets Key release the OpenSSL key with EVP_PKEY_free when it leaves scope.
struct KeyFreer { void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFreer>;

// Writes only the public half of the key in PEM form. A failed QVERIFY here returns from this
// helper alone, but the failure is still recorded against the running test.
void writePublicKey(EVP_PKEY *key, const QString &path)
{
    BIO *bio = BIO_new_file(QFile::encodeName(path).constData(), "wb");
    QVERIFY(bio);
    QVERIFY(PEM_write_bio_PUBKEY(bio, key) == 1);
    // Freeing the BIO closes the file, so the key is complete on disk before anything reads it.
    BIO_free(bio);
}

// Decrypts with the private key in two calls. The first call, with a null output, only reports the
// largest possible length; the second fills the buffer and sets the real length.
QByteArray decrypt(EVP_PKEY *key, const QByteArray &cipher)
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    // PKCS#1 v1.5 padding, whose 11 bytes of overhead set the block limits used in
    // encryptionRoundTrip_data().
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.constData());
    size_t length = 0;
    EVP_PKEY_decrypt(ctx, nullptr, &length, in, size_t(cipher.size()));
    QByteArray plain(int(length), '\0');
    const int ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(plain.data()), &length,
                                    in, size_t(cipher.size()));
    EVP_PKEY_CTX_free(ctx);
    if (ok <= 0)
        return "<decryption failed>";
    // Shrinks to the real plain length, because the first call gave only an upper bound.
    plain.resize(int(length));
    return plain;
}

// Every path constant in the request table; the first slot expects 46 of them, all distinct.
QStringList allPaths()
{
    return {
        URL_Request_Sync, URL_Request_Update, URL_Request_Market_Info, URL_Request_Message,
        URL_Request_Market_Check, URL_Request_Market_Composite, URL_Request_Market_Collection,
        URL_Request_Market_List, URL_Request_Collection_Item, URL_Request_Collection_Trade,
        URL_Request_Collection_LatestList, URL_Request_Collection_Type, URL_Request_Market_Jit,
        URL_Request_Market_Day, URL_Request_Market_Week, URL_Request_Market_Month,
        URL_Request_Market_Detail, URL_Request_MyAccount, URL_Request_Cap, URL_Request_Gather,
        URL_Request_RevokeList, URL_Request_Action_GetOptions, URL_Request_Action_AddOption,
        URL_Request_Action_RemoveOption, URL_Request_Select_DelegateToday,
        URL_Request_Select_DelegateRecord, URL_Request_Select_DealRecord,
        URL_Request_Select_ApplyRecord, URL_Request_Select_DeliveryRecord,
        URL_Request_Select_MoneyFlow, URL_Request_Action_Login, URL_Request_Action_Register,
        URL_Request_Action_Register_SendCode, URL_Request_Action_ChangePasswd,
        URL_Request_Action_ChangePasswd_SendCode, URL_Request_Action_bankCard,
        URL_Request_Action_InMoney_SendCode, URL_Request_Action_InMoney,
        URL_Request_Action_OutMoney, URL_Request_Action_ApplyList,
        URL_Request_Action_getURL_INOUT, URL_Request_Action_Trade_Buy,
        URL_Request_Action_Trade_Sell, URL_Request_Action_Trade_Revoke,
        URL_Request_Action_Delivery, URL_Request_Action_DeliveryCancel,
    };
}

} // namespace

class TestRequestProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathTableDividesEveryPathBetweenCacheAndActions()
    {
        const QStringList paths = allPaths();
        QCOMPARE(paths.size(), 46);
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), 46);
        for (const QString &path : paths) {
            // Each path must be relative and end in .html.
            QVERIFY2(path.endsWith(".html") && !path.startsWith('/'), qPrintable(path));
            // Every path is either cache-handled or an action, never both, except login. 31 cache
            // paths plus 16 action paths make 47, one more than 46, because login is in both
            // lists.
            QVERIFY2(cacheHandledPaths.contains(path) != actionPaths.contains(path)
                         || path == URL_Request_Action_Login,
                     qPrintable(path));
        }
        QCOMPARE(cacheHandledPaths.size(), 31);
        QCOMPARE(actionPaths.size(), 16);
        // The two paths whose replies are handled specially, in this order.
        QCOMPARE(specialReplyPaths, QStringList({"sync.html", "login.html"}));
        QCOMPARE(cacheHandledPaths.first(), QString("sync.html"));
        QCOMPARE(cacheHandledPaths.last(), QString("myaccount/take-list.html"));
        QCOMPARE(URL_Request_Collection_LatestList, QString("market/latest-list.html"));
        QCOMPARE(URL_Request_Action_ApplyList, QString("hold/list.html"));
        QCOMPARE(URL_Request_Action_DeliveryCancel, QString("trade/take.html"));
        // Lookup is case-sensitive, so a path differing only in case is not found.
        QVERIFY(!cacheHandledPaths.contains("Sync.html"));
    }

    void pendingRecordCopiesAllFields()
    {
        // A default record has every text empty and the buy/sell flag off.
        RynServerReplyParament empty;
        QVERIFY(empty.getServerPrefix().isEmpty() && empty.getCollectionID().isEmpty());
        QVERIFY(empty.getCallbackURL().isEmpty() && !empty.isFromSellBuy());

        RynServerReplyParament filled;
        filled.setServerPrefix("http://127.0.0.1:1/a/");
        filled.setCollectionID("17");
        filled.setCallbackURL(URL_Request_Collection_Trade);
        filled.setFromSellBuy(true);
        // The copy must carry all four fields, which the comparisons below check one by one.
        const RynServerReplyParament copy = filled;
        QCOMPARE(copy.getServerPrefix(), QString("http://127.0.0.1:1/a/"));
        QCOMPARE(copy.getCollectionID(), QString("17"));
        QCOMPARE(copy.getCallbackURL(), QString("collection/trade.html"));
        QVERIFY(copy.isFromSellBuy());
        // Passes if the type is already registered with the meta-type system, and otherwise
        // registers it now.
        QVERIFY(QMetaType::type("RynServerReplyParament") != QMetaType::UnknownType
                || qRegisterMetaType<RynServerReplyParament>("RynServerReplyParament"));
    }

    void jsonpUnwrapping_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("json");

        // As the rows show, the name is the text before the first '(' (the whole body when there
        // is none). The JSON is what lies between that '(' and the last ')', and it is empty when
        // no ')' follows.
        QTest::newRow("plain") << "sync.html({\"status\":1})" << "sync.html" << "{\"status\":1}";
        // The last ')' ends the JSON, so a ')' inside a string value does not cut it short.
        QTest::newRow("parenthesis inside a string")
            << "message.html({\"msg\":\"a (b) c)\"})" << "message.html"
            << "{\"msg\":\"a (b) c)\"}";
        QTest::newRow("text after the call") << "x.html({\"a\":1});\n" << "x.html" << "{\"a\":1}";
        QTest::newRow("no parenthesis") << "garbage" << "garbage" << "";
        QTest::newRow("nothing inside") << "market/composite.html()" << "market/composite.html" << "";
        QTest::newRow("cut off") << "market/list.html({\"status\":1,\"da" << "market/list.html" << "";
        QTest::newRow("empty body") << "" << "" << "";
        // The ')' before the '(' belongs to the name, and with no ')' after the '(' nothing is
        // unwrapped.
        QTest::newRow("close before open") << "a)b(c" << "a)b" << "";
    }

    void jsonpUnwrapping()
    {
        QFETCH(QString, body);
        QFETCH(QString, json);
        const RynJsonp jsonp(body);
        QTEST(jsonp.name(), "name");
        QCOMPARE(jsonp.json(), json);

        // The same split over the raw bytes.
        QByteArray bytes = body.toUtf8();
        QString name;
        // The byte form returns true only when there is JSON to unwrap, and then rewrites the
        // buffer in place to just the JSON.
        QCOMPARE(RynJsonp::unwrap(bytes, &name), !json.isEmpty());
        QTEST(name, "name");
        if (!json.isEmpty())
            QCOMPARE(bytes, json.toUtf8());
    }

    void repeatedKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The expected result is the first key found twice in one object, compared after escapes
        // are decoded.
        QTest::addColumn<QString>("repeated"); // empty: no key repeats

        // The same key in different objects, or a key's text used as a value, is not a repeat.
        QTest::newRow("none") << QByteArray(R"({"a":1,"b":[1,{"a":2}],"c":{"a":3}})") << "";
        QTest::newRow("same key in sibling objects") << QByteArray(R"([{"a":1},{"a":2}])") << "";
        QTest::newRow("a key's text as a value") << QByteArray(R"({"a":"b","b":"a"})") << "";
        // Braces, brackets, commas and keys inside string values are not structure.
        QTest::newRow("structure inside strings")
            << QByteArray(R"({"a":"{\"a\":1,\"a\":2}","b":"[,]}{"})") << "";
        QTest::newRow("top level") << QByteArray(R"({"status":1,"x":[1],"x":0})") << "x";
        QTest::newRow("in a nested object") << QByteArray(R"({"a":{"k":1,"k":{}}})") << "k";
        QTest::newRow("in an object of a list")
            << QByteArray(R"({"list":[{"id":1},{"id":2,"id":[3]}]})") << "id";
        QTest::newRow("after a nested object closed")
            << QByteArray(R"({"a":{"b":1},"b":2,"a":3})") << "a";
        QTest::newRow("spelt with an escape") << QByteArray(R"({"ab":[1],"\u0061b":2})") << "ab";
        QTest::newRow("escaped quote") << QByteArray(R"({"a\"b":1,"a\u0022b":2})") << "a\"b";
        // The escaped surrogate pair decodes to the same character as the raw UTF-8 key.
        QTest::newRow("surrogate pair against the character")
            << QByteArray("{\"\xf0\x9f\x98\x80\":1,\"\\ud83d\\ude00\":2}") << QString::fromUtf8("\xf0\x9f\x98\x80");
        QTest::newRow("unknown escape stands for the letter")
            << QByteArray(R"({"q":1,"\q":2})") << "q";
        // The repeat is reported even though 5000 opening brackets follow it.
        QTest::newRow("before text too deep to read")
            << QByteArray(R"({"x":[1],"x":0,"y":)" + QByteArray(5000, '[')) << "x";

        // Enough keys in one object that they no longer fit the first table.
        QByteArray many = "{";
        // 3000 distinct keys in one object, then either a fresh key or a second k1234.
        for (int i = 0; i < 3000; ++i)
            many += "\"k" + QByteArray::number(i) + "\":0,";
        QTest::newRow("many keys") << QByteArray(many + "\"last\":0}") << "";
        QTest::newRow("many keys, one twice") << QByteArray(many + "\"k1234\":{}}") << "k1234";

        // A wide object, then a great many small ones at its depth: each small one must not
        // pay for clearing the wide one's table, or a 20 MB reply freezes the client for hours.
        QByteArray wide = "[{";
        // 400000 keys in one object, followed by 2000000 one-key objects at the same depth.
        for (int i = 0; i < 400000; ++i)
            wide += "\"k" + QByteArray::number(i) + "\":0,";
        wide += "\"last\":0}" + QByteArray(",{\"a\":0}").repeated(2000000);
        QTest::newRow("wide object, then many small ones") << QByteArray(wide + "]") << "";
        QTest::newRow("wide object, then a small one with a key twice")
            << QByteArray(wide + ",{\"b\":0,\"b\":[]}]") << "b";

        // 2^19 keys whose 64-bit FNV-1a hashes agree in their low 22 bits, chained from pairs
        // of blocks that agree from the same state (those bits never depend on higher ones):
        // a table indexed by such a hash would probe them all in one run.
        QList<QPair<QByteArray, QByteArray>> blocks;
        // 64-bit FNV-1a offset basis; the prime 1099511628211 is applied below.
        quint64 state = 14695981039346656037ULL;
        // Mask for the low 22 bits, where the two blocks of each stage must agree.
        const quint64 low = (1 << 22) - 1;
        // Each stage tries three-letter blocks from the current state until two of them agree in
        // the low 22 bits, which by the birthday bound takes about 2^11 tries. The state then
        // moves on from the second block. Because those low bits depend only on lower bits, either
        // block leaves the same low bits for the next stage.
        for (int stage = 0; stage < 19; ++stage) {
            QHash<quint64, QByteArray> seen;
            for (int i = 0;; ++i) {
                QByteArray block;
                block += char('a' + i % 26);
                block += char('a' + i / 26 % 26);
                block += char('a' + i / 676);
                quint64 hash = state;
                for (const char c : block)
                    hash = (hash ^ uchar(c)) * 1099511628211ULL;
                const auto other = seen.constFind(hash & low);
                if (other != seen.constEnd()) {
                    blocks.append({ *other, block });
                    state = hash;
                    break;
                }
                seen.insert(hash & low, block);
            }
        }
        QByteArray colliding = "{";
        // Bit s of n chooses the first or second block of stage s. That gives 2^19 = 524288
        // distinct keys of 57 letters each, all agreeing in the low 22 hash bits.
        for (int n = 0; n < (1 << 19); ++n) {
            colliding += '"';
            for (int stage = 0; stage < 19; ++stage)
                colliding += (n >> stage & 1) ? blocks.at(stage).second : blocks.at(stage).first;
            colliding += "\":0,";
        }
        QTest::newRow("keys with colliding hashes") << QByteArray(colliding + "\"last\":0}") << "";
        // Skips the opening brace and quote to take the first key, which is the all-first-blocks
        // key for n = 0.
        const QByteArray first = colliding.mid(2, 19 * 3);
        QTest::newRow("keys with colliding hashes, one twice")
            << QByteArray(colliding + "\"" + first + "\":[]}") << QString::fromUtf8(first);
    }

    void repeatedKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, repeated);
        QString key;
        // The key stays empty when nothing repeats.
        QCOMPARE(RynReplyJson::hasRepeatedKey(json, &key), !repeated.isEmpty());
        QCOMPARE(key, repeated);
    }

    void replyReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QJsonObject>("object");

        // Only a well-formed object comes back. Rows with another shape or broken JSON return an
        // empty object but still count as Read.
        QTest::newRow("object") << QByteArray(R"({"status":1,"list":[1]})") << int(RynReplyJson::Read)
                                << QJsonObject{{"status", 1}, {"list", QJsonArray{1}}};
        QTest::newRow("not an object") << QByteArray("[1,2]") << int(RynReplyJson::Read) << QJsonObject();
        QTest::newRow("not JSON") << QByteArray("{\"status\":1,") << int(RynReplyJson::Read) << QJsonObject();
        // Read as the text decoder reads it, as before.
        QTest::newRow("bad UTF-8 in a value") << QByteArray("{\"name\":\"a\xff" "b\"}") << int(RynReplyJson::Read)
                                              << QJsonObject{{"name", QString::fromUtf8("a\xef\xbf\xbd" "b")}};
        // Both invalid bytes decode to the replacement character, so the two keys become equal
        // after decoding.
        QTest::newRow("two keys one after decoding")
            << QByteArray("{\"\xff\":[1],\"\xfe\":2}") << int(RynReplyJson::RepeatedKey) << QJsonObject();
        QTest::newRow("repeated key") << QByteArray(R"({"x":[1],"x":0})") << int(RynReplyJson::RepeatedKey)
                                      << QJsonObject();
        // The string alone holds maxReplyBytes characters, so with its wrapper the reply is over
        // the limit.
        QTest::newRow("larger than any reply")
            << QByteArray("{\"p\":\"" + QByteArray(int(RynReplyJson::maxReplyBytes), 'x') + "\"}")
            << int(RynReplyJson::TooLarge) << QJsonObject();
    }

    void replyReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, verdict);
        QFETCH(QJsonObject, object);
        // The verdict starts at Read, so only the rows expecting another verdict show that read()
        // set it.
        RynReplyJson::Verdict read = RynReplyJson::Read;
        QCOMPARE(RynReplyJson::read(json, "market/list.html", &read), object);
        QCOMPARE(int(read), verdict);
    }

    void md5AndEscaping()
    {
        // The standard MD5 check values for the empty text and for "abc".
        QCOMPARE(RynRequestCrypto::md5Hex(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(RynRequestCrypto::md5Hex("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
        // UTF-8 bytes, not UTF-16: md5 of e4 b8 ad ("中").
        QCOMPARE(RynRequestCrypto::md5Hex(QStringLiteral("中")),
                 QString::fromLatin1(QCryptographicHash::hash("\xe4\xb8\xad", QCryptographicHash::Md5).toHex()));
        // Only / and + are escaped, as %2F and %2B; = is left as it is.
        QCOMPARE(RynRequestCrypto::escapeForQuery("ab/c+d/+=="), QString("ab%2Fc%2Bd%2F%2B=="));
        QCOMPARE(RynRequestCrypto::escapeForQuery("abcd=="), QString("abcd=="));
        // A null text in gives a null text out, not an empty one.
        QVERIFY(RynRequestCrypto::escapeForQuery(QString()).isNull());
    }

    void encryptionRoundTrip_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("plainBytes");
        QTest::addColumn<bool>("fits");

        // One PKCS#1 v1.5 block carries the key size in bytes minus 11. That is 128 - 11 = 117
        // bytes for 1024 bits and 256 - 11 = 245 bytes for 2048.
        QTest::newRow("1024, short") << 1024 << 30 << true;
        QTest::newRow("1024, exactly one block") << 1024 << 117 << true;
        QTest::newRow("1024, one byte too long") << 1024 << 118 << false;
        QTest::newRow("2048, exactly one block") << 2048 << 245 << true;
        QTest::newRow("2048, one byte too long") << 2048 << 246 << false;
    }

    void encryptionRoundTrip()
    {
        QFETCH(int, bits);
        QFETCH(int, plainBytes);
        QFETCH(bool, fits);

        QTemporaryDir dir;
        // A fresh RSA key pair for each row; only its public half goes to the file.
        const Key key(EVP_RSA_gen(unsigned(bits)));
        QVERIFY(key);
        const QString keyFile = dir.filePath("jskey.pem");
        writePublicKey(key.get(), keyFile);

        // Pads the JSON with 'x' to exactly the row's length. It is all ASCII, so characters and
        // UTF-8 bytes are equal in number.
        const QString plain = QString("{\"timestamp\":1}").leftJustified(plainBytes, 'x');
        // Starts from a value different from the expected result, so the call must set the outcome
        // itself.
        RynRequestCrypto::Failure failure = RynRequestCrypto::Failure::KeyUnusable;
        const QString base64 = RynRequestCrypto::encryptWithPublicKey(keyFile, plain, &failure);
        QCOMPARE(RynRequestCrypto::maxPlainBytes(keyFile), bits / 8 - 11);
        if (!fits) {
            QCOMPARE(failure, RynRequestCrypto::Failure::TooLongForOneBlock);
            // A text that is too long gives an empty but non-null result.
            QVERIFY(base64.isEmpty() && !base64.isNull());
            return;
        }
        QCOMPARE(failure, RynRequestCrypto::Failure::Encrypted);
        // The ciphertext is as long as the key, so 128 bytes become (128 + 2) / 3 * 4 = 172 base64
        // characters, and 256 bytes become 344.
        QCOMPARE(base64.size(), (bits / 8 + 2) / 3 * 4); // 172 for 1024 bits
        QVERIFY(!base64.contains('\n'));
        // Decrypting with the private key must give back the exact UTF-8 bytes of the plain text.
        QCOMPARE(decrypt(key.get(), QByteArray::fromBase64(base64.toLatin1())), plain.toUtf8());
    }

    void encryptionFailures()
    {
        QTemporaryDir dir;
        RynRequestCrypto::Failure failure = RynRequestCrypto::Failure::Encrypted;
        // A file that does not exist is reported as unreadable, apart from a key that cannot be
        // used.
        QString out = RynRequestCrypto::encryptWithPublicKey(dir.filePath("none.pem"), "{}", &failure);
        QCOMPARE(failure, RynRequestCrypto::Failure::KeyFileUnreadable);
        QVERIFY(out.isEmpty() && !out.isNull());

        QFile garbage(dir.filePath("garbage.pem"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n");
        garbage.close();
        // A PEM frame with a body that is not a key counts as an unusable key.
        out = RynRequestCrypto::encryptWithPublicKey(garbage.fileName(), "{}", &failure);
        QCOMPARE(failure, RynRequestCrypto::Failure::KeyUnusable);
        QVERIFY(out.isEmpty() && !out.isNull());

        // A public key that is not RSA cannot do PKCS#1 encryption.
        const Key ec(EVP_EC_gen("P-256"));
        const QString ecFile = dir.filePath("ec.pem");
        writePublicKey(ec.get(), ecFile);
        out = RynRequestCrypto::encryptWithPublicKey(ecFile, "{}", &failure);
        QCOMPARE(failure, RynRequestCrypto::Failure::KeyUnusable);
        QVERIFY(out.isEmpty() && !out.isNull());
    }

    // The key file is read for every request: a key replaced in place counts from the next
    // one, and a file spoilt or removed fails at once, whatever key came before.
    void keyReplacedInPlaceCountsAtOnce()
    {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath("jskey.pem");
        // Two keys of different sizes, so a ciphertext decrypts only with the key that was in the
        // file at the time.
        const Key first(EVP_RSA_gen(1024));
        const Key second(EVP_RSA_gen(2048));
        RynRequestCrypto::Failure failure = RynRequestCrypto::Failure::KeyUnusable;

        writePublicKey(first.get(), keyFile);
        QString out = RynRequestCrypto::encryptWithPublicKey(keyFile, "{\"a\":1}", &failure);
        QCOMPARE(decrypt(first.get(), QByteArray::fromBase64(out.toLatin1())), QByteArray("{\"a\":1}"));

        writePublicKey(second.get(), keyFile);
        out = RynRequestCrypto::encryptWithPublicKey(keyFile, "{\"a\":2}", &failure);
        QCOMPARE(failure, RynRequestCrypto::Failure::Encrypted);
        // Only the second key decrypts this, which proves the rewritten file was read.
        QCOMPARE(decrypt(second.get(), QByteArray::fromBase64(out.toLatin1())), QByteArray("{\"a\":2}"));

        QFile spoilt(keyFile);
        QVERIFY(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write("-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n");
        spoilt.close();
        out = RynRequestCrypto::encryptWithPublicKey(keyFile, "{}", &failure);
        QCOMPARE(failure, RynRequestCrypto::Failure::KeyUnusable);
        // The spoilt file fails even though a good key was read just before.
        QVERIFY(out.isEmpty());

        QVERIFY(QFile::remove(keyFile));
        out = RynRequestCrypto::encryptWithPublicKey(keyFile, "{}", &failure);
        QCOMPARE(failure, RynRequestCrypto::Failure::KeyFileUnreadable);

        writePublicKey(first.get(), keyFile);
        out = RynRequestCrypto::encryptWithPublicKey(keyFile, "{\"a\":3}", &failure);
        // With the first key written back, encryption works again; no earlier failure is
        // remembered.
        QCOMPARE(decrypt(first.get(), QByteArray::fromBase64(out.toLatin1())), QByteArray("{\"a\":3}"));
    }

    void logMaskHidesSecrets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");

        // Values of pcKey, password, tel and code become ***, both as query parameters and as JSON
        // strings, and the rest of the text is kept.
        QTest::newRow("query pcKey")
            << "Error transferring http://127.0.0.1:80/cap.html?callback=cap.html&pcKey=ab12ef&data=x - server replied"
            << "Error transferring http://127.0.0.1:80/cap.html?callback=cap.html&pcKey=***&data=x - server replied";
        QTest::newRow("query pcKey last")
            << "http://h/x.html?pcKey=ab12ef" << "http://h/x.html?pcKey=***";
        QTest::newRow("json login")
            << "{\"msg\":\"ok\",\"pcKey\":\"deadbeef\",\"status\":1}"
            << "{\"msg\":\"ok\",\"pcKey\":\"***\",\"status\":1}";
        QTest::newRow("json password with escaped quote")
            << "{\"password\":\"a\\\"b\",\"tel\":\"13800000000\"}"
            << "{\"password\":\"***\",\"tel\":\"***\"}";
        // A number value is replaced by a quoted ***.
        QTest::newRow("json numeric code") << "{\"code\": 123456}" << "{\"code\": \"***\"}";
        // A reply cut short inside the value still must not show its start.
        QTest::newRow("json value cut off")
            << "login.html({\"pcKey\":\"0123456789ab" << "login.html({\"pcKey\":\"***\"";
        QTest::newRow("json value cut off after an escape")
            << "{\"password\":\"ab\\" << "{\"password\":\"***\"";
        // Only whole key names are masked, so errcode, codes and encode stay.
        QTest::newRow("similar keys stay")
            << "{\"errcode\":5,\"codes\":\"x\"}&encode=1" << "{\"errcode\":5,\"codes\":\"x\"}&encode=1";
        QTest::newRow("nothing secret") << "market/list.html" << "market/list.html";
        // Far longer than a backtracking pattern engine can match: neither the long secret nor
        // the short one after it may show.
        const QString longValue(100000, 'k');
        QTest::newRow("long json secret, then a short one")
            << "{\"password\":\"" + longValue + "\",\"msg\":\"x\",\"code\":\"1234\"}"
            << "{\"password\":\"***\",\"msg\":\"x\",\"code\":\"***\"}";
        // 30000 escaped-quote pairs inside one value, so the value's end can only be found by
        // skipping each escape.
        QTest::newRow("long secret of escapes, then a short one")
            << "{\"pcKey\":\"" + QString("a\\\"").repeated(30000) + "\",\"tel\":\"138\"}"
            << "{\"pcKey\":\"***\",\"tel\":\"***\"}";
        QTest::newRow("long query secret, then a short one")
            << "http://h/x.html?pcKey=" + longValue + "&code=12" << "http://h/x.html?pcKey=***&code=***";
    }

    void logMaskHidesSecrets()
    {
        QFETCH(QString, text);
        QTEST(RynLogMask::mask(text), "masked");
    }

    void maskedParameters()
    {
        // The output follows QMap's debug form in key order. Only the pwd value is masked, and the
        // quotes inside collectionIDs are left unescaped.
        QMap<QString, QString> params;
        params.insert("collectionIDs", "[\"12\"]");
        params.insert("pwd", "secret");
        QCOMPARE(RynLogMask::maskedParameters(params),
                 QString("QMap((\"collectionIDs\", \"[\"12\"]\")(\"pwd\", \"***\"))"));
    }

    void syncOutcomeReasons()
    {
        // A default outcome counts as answered and gives no reason.
        QVERIFY(RynSyncOutcome().isAnswered());
        QVERIFY(RynSyncOutcome().reason().isEmpty());
        // A refusal is an answer, not a lost request.
        QVERIFY(!RynSyncOutcome(RynSyncOutcome::Refused).isLost());
        // Each of these four kinds counts as lost and has a reason text.
        for (auto kind : {RynSyncOutcome::NetworkError, RynSyncOutcome::TimedOut,
                          RynSyncOutcome::Unreadable, RynSyncOutcome::Cancelled}) {
            QVERIFY(RynSyncOutcome(kind).isLost());
            QVERIFY(!RynSyncOutcome(kind).reason().isEmpty());
        }
        // A timeout and a network error must give different reasons.
        QVERIFY(RynSyncOutcome(RynSyncOutcome::TimedOut).reason()
                != RynSyncOutcome(RynSyncOutcome::NetworkError).reason());
    }
};

QTEST_GUILESS_MAIN(TestRequestProtocol)
#include "tst_requestprotocol.moc"
