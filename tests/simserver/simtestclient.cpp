/*
 * Speaks the request protocol from the client side for the server tests. signedUrl encrypts the
 * parameters through encrypt, signs them with md5Hex and builds the query; get sends a GET, waits
 * in a local event loop and hands the body to unwrap, which splits it into callback name and JSON
 * object; call chains the two.
 */
#include "simtestclient.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

SimTestClient::SimTestClient(const QByteArray& publicKeyPem) : m_publicKeyPem(publicKeyPem) {}

QString SimTestClient::encrypt(const QByteArray& plain) const
{
    // The key is parsed from the PEM text on every call; a PEM that does not parse gives an empty
    // string, which signedUrl still signs and sends.
    BIO* bio = BIO_new_mem_buf(m_publicKeyPem.constData(), m_publicKeyPem.size());
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return QString();
    QByteArray cipher;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());
    // The first encrypt call, with a null output, only reports the buffer size; the second fills
    // it. PKCS#1 v1.5 takes at most the key's size in bytes less 11, so 117 bytes for a 1024-bit
    // key; a longer text gives an empty string.
    if (ctx && EVP_PKEY_encrypt_init(ctx) > 0
        && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0
        && EVP_PKEY_encrypt(ctx, nullptr, &size, in, size_t(plain.size())) > 0) {
        cipher.resize(int(size));
        if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &size, in,
                             size_t(plain.size())) > 0)
            cipher.resize(int(size));
        else
            cipher.clear();
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return QString::fromLatin1(cipher.toBase64());
}

QString SimTestClient::md5Hex(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QUrl SimTestClient::signedUrl(const QString& base, const QString& path, QJsonObject params,
                              qint64 timestamp, const QString& pcKey,
                              const QMap<QString, QString>& plain) const
{
    params.insert(QStringLiteral("timestamp"), timestamp);
    const QByteArray text = QJsonDocument(params).toJson(QJsonDocument::Compact);
    const QString data = encrypt(text);
    // The signature covers the Base64 text before its "/" and "+" are escaped, followed by the
    // timestamp's decimal digits, e.g. the text then "1700000000".
    const QString sign = md5Hex(data.toUtf8() + QByteArray::number(timestamp));
    QString escaped = data;
    escaped.replace(QLatin1String("/"), QLatin1String("%2F"));
    escaped.replace(QLatin1String("+"), QLatin1String("%2B"));

    QUrl url(base + path, QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("callback"), path);
    if (!pcKey.isEmpty())
        query.addQueryItem(QStringLiteral("pcKey"), pcKey);
    query.addQueryItem(QStringLiteral("data"), escaped);
    query.addQueryItem(QStringLiteral("sign"), sign);
    query.addQueryItem(QStringLiteral("_"), QStringLiteral("_"));
    // Plain items are neither encrypted nor signed, and come in key order since QMap keeps its
    // keys sorted.
    for (auto it = plain.constBegin(); it != plain.constEnd(); ++it)
        query.addQueryItem(it.key(), it.value());
    url.setQuery(query);
    return url;
}

SimTestClient::Reply SimTestClient::get(const QUrl& url, int timeoutMs)
{
    Reply result;
    QNetworkReply* reply = m_network.get(QNetworkRequest(url));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A timeout aborts the reply, whose finished signal then ends the loop; checking isFinished
    // first avoids waiting for a signal that already came.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        result.timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    result.error = reply->error();
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
    reply->deleteLater();
    unwrap(&result);
    return result;
}

SimTestClient::Reply SimTestClient::call(const QString& base, const QString& path,
                                         const QJsonObject& params, qint64 timestamp)
{
    // Uses the default ten-second timeout; with the fixed default timestamp, repeated calls sign
    // the same one unless given another.
    return get(signedUrl(base, path, params, timestamp));
}

void SimTestClient::unwrap(Reply* reply)
{
    // The JSON runs from the first "(" to the last ")", so parentheses inside strings are kept.
    const int open = reply->body.indexOf('(');
    reply->callback = QString::fromUtf8(open < 0 ? reply->body : reply->body.left(open));
    if (open < 0)
        return;
    // With no ")" after the first "(", the JSON runs to the end of the body; with no "(" at all
    // the whole body is the callback and jsonOk stays false. E.g. cap.html({"to":"a(b)"}) gives
    // callback "cap.html" and the whole object.
    const int close = reply->body.lastIndexOf(')') > open ? reply->body.lastIndexOf(')') : reply->body.size();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply->body.mid(open + 1, close - open - 1), &error);
    // json is an empty object whenever the text is not a JSON object.
    reply->jsonOk = error.error == QJsonParseError::NoError && document.isObject();
    reply->json = document.object();
}
