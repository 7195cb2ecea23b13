/*
 * Checks that RynQzBriefInfo reads a collection-directory reply into an ordered list of entries
 * and answers lookups between code, name and collection id. Every test builds its directory
 * through directoryFrom, which hands the parsed reply to read on a fresh object. The data-driven
 * lookups test goes through lookUp, which routes a row's label to one of the four getters. The
 * other slots check the lists kept in server order, the field values of single entries, that a
 * second read replaces the first, and that both types survive a QVariant round trip.
 */
#include "jsonfixture.h"
#include "rynqzbriefinfo.h"

#include <QtTest>

namespace {

// A "market/collection.html" reply: code A01 is listed twice, one id comes as a number and
// the last entry has no id and no listing date. Slashes are escaped as the server does.
const QByteArray DirectoryReply = R"({
    "status": 1, "serverPrefix": "http:\/\/127.0.0.1:8080\/",
    "list": [
        {"code": "A01", "name": "甲", "collectionID": "7", "fristDay": "2016-03-01",
         "last": 10.5, "url": "http:\/\/127.0.0.1\/c\/7"},
        {"code": "B02", "name": "乙", "collectionID": 8, "fristDay": "2016-04-01",
         "last": 3.2, "url": "http:\/\/127.0.0.1\/c\/8"},
        {"code": "A01", "name": "丙", "collectionID": "9", "fristDay": "2017-01-05",
         "last": 7, "url": ""},
        {"code": "C03", "name": "丁", "last": 1}
    ]})";

// Starts from a default directory on every call, so no row inherits entries from another, and
// returns it by value so each test owns its copy.
RynQzBriefInfo directoryFrom(const QByteArray &json)
{
    RynQzBriefInfo directory;
    directory.read(jsonFixture(json));
    return directory;
}

// Routes a label from the data table to its getter. An unknown label ends the run through qFatal
// instead of quietly comparing two empty strings, so the return after it is never reached.
QString lookUp(const RynQzBriefInfo &directory, const QString &lookup, const QString &argument)
{
    if (lookup == "code of id")
        return directory.getCodeFromCollectionID(argument);
    if (lookup == "name of id")
        return directory.getNameFromCollectionID(argument);
    if (lookup == "id of code")
        return directory.getCollectionIDFromCode(argument);
    if (lookup == "id of name")
        return directory.getCollectionIDFromName(argument);
    qFatal("unknown lookup");
    return QString();
}

} // namespace

class TestRynQzBriefInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a reply, a lookup label, the argument and the expected text. An empty answer
    // is what every miss must produce.
    void lookups_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("answer");

        // A01 sits at index 0 with id 7 and at index 2 with id 9. Expecting 9 pins that the code
        // lookup answers the later entry, while the next row shows the id lookup still finds the
        // first one.
        QTest::newRow("repeated code answers the last entry") << DirectoryReply << "id of code" << "A01" << "9";
        QTest::newRow("code of the first id") << DirectoryReply << "code of id" << "7" << "A01";
        // Id 8 arrives as a JSON number, yet it is found with the text "8", so read must store
        // numeric ids as strings.
        QTest::newRow("numeric id found as text") << DirectoryReply << "code of id" << "8" << "B02";
        QTest::newRow("name of id") << DirectoryReply << "name of id" << "9" << "丙";
        QTest::newRow("id of name") << DirectoryReply << "id of name" << "乙" << "8";
        // The C03 entry carries no collectionID and reads as "0", so asking for id "0" reaches it.
        QTest::newRow("missing id reads 0") << DirectoryReply << "code of id" << "0" << "C03";
        // Matching is exact: "a01" and " A01" miss because no case folding or trimming is done.
        QTest::newRow("case matters") << DirectoryReply << "id of code" << "a01" << "";
        QTest::newRow("blanks matter") << DirectoryReply << "id of code" << " A01" << "";
        QTest::newRow("unknown id") << DirectoryReply << "name of id" << "70" << "";
        // Every entry in the reply has a name, so an empty name matches nothing.
        QTest::newRow("empty name") << DirectoryReply << "id of name" << "" << "";
        const QByteArray empty = R"({"status": 1, "list": []})";
        QTest::newRow("empty directory: code of id") << empty << "code of id" << "7" << "";
        QTest::newRow("empty directory: name of id") << empty << "name of id" << "7" << "";
        QTest::newRow("empty directory: id of code") << empty << "id of code" << "A01" << "";
        QTest::newRow("empty directory: id of name") << empty << "id of name" << "甲" << "";
    }

    void lookups()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, lookup);
        QFETCH(QString, argument);
        QFETCH(QString, answer);
        QCOMPARE(lookUp(directoryFrom(json), lookup, argument), answer);
    }

    // Duplicates are kept and order follows the reply. The second A01 stays in place, and the
    // entry without an id shows up as "0". Only the first two pairs are checked one by one.
    void listsFollowTheServerOrder()
    {
        const RynQzBriefInfo directory = directoryFrom(DirectoryReply);
        QCOMPARE(directory.getCodeList(), (QStringList{"A01", "B02", "A01", "C03"}));
        QCOMPARE(directory.getNameList(), (QStringList{"甲", "乙", "丙", "丁"}));
        QCOMPARE(directory.getIDList(), (QStringList{"7", "8", "9", "0"}));
        const QList<QPair<QString, QString>> pairs = directory.getCodeNamePairList();
        QCOMPARE(pairs.size(), 4);
        QCOMPARE(pairs.at(0), qMakePair(QString("A01"), QString("甲")));
        QCOMPARE(pairs.at(1), qMakePair(QString("B02"), QString("乙")));
    }

    // Parsing undoes the escaped slashes in the url, and the numeric id 8 comes back as the string
    // "8".
    void entries()
    {
        const RynQzBriefInfo directory = directoryFrom(DirectoryReply);
        const RynQzBriefItem &first = directory.list.at(0);
        QCOMPARE(first.fristDay, QString("2016-03-01"));
        QCOMPARE(first.last, 10.5);
        QCOMPARE(first.url, QString("http://127.0.0.1/c/7"));
        QCOMPARE(directory.list.at(1).collectionID, QString("8"));
        // The first-day default holds only until read.
        QCOMPARE(RynQzBriefItem().fristDay, QString("19700101"));
        // C03 has no fristDay, and after read it holds an empty string rather than the "19700101"
        // default, so read overwrites the default even when the key is absent.
        QCOMPARE(directory.list.at(3).fristDay, QString());
        QCOMPARE(directory.list.at(3).collectionID, QString("0"));
    }

    // Each row gives a reply and the codes expected after reading it over a directory that already
    // holds five entries.
    void readReplacesTheDirectory_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("codes");

        QTest::newRow("three entries") << QByteArray(R"({"status": 1, "list": [
            {"code": "X1", "collectionID": "1"}, {"code": "X2", "collectionID": "2"},
            {"code": "X3", "collectionID": "3"}]})") << QStringList{"X1", "X2", "X3"};
        QTest::newRow("empty list") << QByteArray(R"({"status": 1, "list": []})") << QStringList();
        // A reply without a list, or with a list that is no array, leaves the directory empty
        // instead of keeping the old entries.
        QTest::newRow("no list") << QByteArray(R"({"status": 1})") << QStringList();
        QTest::newRow("list not an array") << QByteArray(R"({"status": 1, "list": {"code": "X1"}})")
                                           << QStringList();
        // A list element that is no object still produces one entry, and its code is empty.
        QTest::newRow("element not an object") << QByteArray(R"({"status": 1, "list": [5]})")
                                               << QStringList{""};
    }

    // The directory starts with the four reply entries plus one appended default item. The copy is
    // taken before the second read. The new codes must match the row exactly, and the copy must
    // still hold five entries, so a copy does not share its list with the original.
    void readReplacesTheDirectory()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, codes);
        RynQzBriefInfo directory = directoryFrom(DirectoryReply);
        directory.list.append(RynQzBriefItem());
        const RynQzBriefInfo copy = directory;
        QCOMPARE(directory.list.size(), 5);
        directory.read(jsonFixture(json));
        QCOMPARE(directory.getCodeList(), codes);
        QCOMPARE(copy.list.size(), 5);
    }

    // QVariant::fromValue works only for types known to the meta-type system. The round trip must
    // keep lookups working and keep the item's first-day default.
    void travelsAsMetaType()
    {
        const QVariant value = QVariant::fromValue(directoryFrom(DirectoryReply));
        QCOMPARE(value.value<RynQzBriefInfo>().getCollectionIDFromCode("B02"), QString("8"));
        QCOMPARE(QVariant::fromValue(RynQzBriefItem()).value<RynQzBriefItem>().fristDay, QString("19700101"));
    }
};

// Generates a main that runs every private slot under a QCoreApplication. The moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRynQzBriefInfo)
#include "tst_rynqzbriefinfo.moc"
