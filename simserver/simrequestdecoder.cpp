/*
 * Splits a request target into a percent-decoded path and query pairs, and opens the encrypted
 * parameter block carried in the query. openParameters takes the "data" value through Base64, the
 * key pair's decryption and JSON parsing. It then compares "sign" with signOf over that Base64
 * text and the parameters' timestamp. It leaves its result on the request: the decrypted and
 * signOk flags, the params object, and a refusal reply when a step fails.
 */
#include "simrequestdecoder.h"

#include "simkeypair.h"
#include "simreplies.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace {

QString percentDecoded(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// Takes only JSON numbers without a fraction and within 9e15, below 2^53, so the double holds the
// integer exactly and the cast cannot overflow: 1700000000 passes, while 1.5 and the text "17"
// fail.
bool wholeNumber(const QJsonValue& value, qint64* out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (std::floor(number) != number || std::fabs(number) > 9.0e15)
        return false;
    *out = qint64(number);
    return true;
}

} // namespace

QString SimRequestDecoder::targetPath(const QByteArray& target)
{
    QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    const int hash = path.indexOf('#');
    if (hash >= 0)
        path.truncate(hash);
    // Every leading slash goes, so "/a/b" and "//a/b" both give "a/b"; decoding comes after the
    // split, so an encoded "?" stays part of the path.
    while (path.startsWith('/'))
        path.remove(0, 1);
    return percentDecoded(path);
}

QList<QPair<QString, QString>> SimRequestDecoder::queryItems(const QByteArray& target)
{
    QList<QPair<QString, QString>> items;
    const int question = target.indexOf('?');
    if (question < 0)
        return items;
    QByteArray query = target.mid(question + 1);
    const int hash = query.indexOf('#');
    if (hash >= 0)
        query.truncate(hash);
    // Empty pairs from "&&" or a trailing "&" are dropped, a key without "=" gets an empty value,
    // and repeated keys are all kept in order.
    for (const QByteArray& pair : query.split('&')) {
        if (pair.isEmpty())
            continue;
        const int equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        items.append(qMakePair(percentDecoded(key), percentDecoded(value)));
    }
    return items;
}

QString SimRequestDecoder::signOf(const QString& base64, qint64 timestamp)
{
    const QByteArray text = base64.toUtf8() + QByteArray::number(timestamp);
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

void SimRequestDecoder::openParameters(SimRequest* request, const SimKeyPair& keys)
{
    request->decrypted = false;
    request->signOk = false;
    const QString data = request->queryValue(QStringLiteral("data"));
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    bool ok = false;
    // Empty data or invalid Base64 skips decryption, leaving ok false and so giving the
    // undecryptable refusal.
    const QByteArray plain = (decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok
                              && !data.isEmpty())
                                 ? keys.decrypt(decoded.decoded, &ok)
                                 : QByteArray();
    const QJsonDocument document = ok ? QJsonDocument::fromJson(plain) : QJsonDocument();
    if (!ok || !document.isObject()) {
        request->refusal = SimReplies::undecryptable();
        return;
    }
    request->decrypted = true;
    request->params = document.object();
    qint64 timestamp = 0;
    if (!wholeNumber(request->params.value(QStringLiteral("timestamp")), &timestamp)) {
        request->refusal = SimReplies::badParameters();
        return;
    }
    const QString sign = request->queryValue(QStringLiteral("sign"));
    // The case-insensitive compare also accepts upper-case hex; signOf("xyz", 17) hashes the text
    // "xyz17".
    request->signOk = sign.compare(signOf(data, timestamp), Qt::CaseInsensitive) == 0;
    if (!request->signOk)
        request->refusal = SimReplies::badSign();
}
