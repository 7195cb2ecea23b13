#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

// The client side of the request protocol, written for the server's tests: the parameter object
// gets "timestamp", is RSA-encrypted as one PKCS#1 v1.5 block with the public key and Base64
// encoded; "sign" is the MD5 hex of that text followed by the timestamp digits; "/" and "+" of
// the text travel as "%2F" and "%2B"; the query is callback, [pcKey], data, sign, "_", plain items.
class SimTestClient
{
public:
    explicit SimTestClient(const QByteArray& publicKeyPem);

    struct Reply
    {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int httpStatus = 0;
        QByteArray body;
        QByteArray contentType;
        QString callback;         // text before the first "("
        QJsonObject json;         // text between the first "(" and the last ")"
        bool jsonOk = false;
        bool timedOut = false;
    };

    QString encrypt(const QByteArray& plain) const;   // Base64 of one block; empty on failure
    static QString md5Hex(const QByteArray& text);

    QUrl signedUrl(const QString& base, const QString& path, QJsonObject params, qint64 timestamp,
                   const QString& pcKey = QString(),
                   const QMap<QString, QString>& plain = QMap<QString, QString>()) const;

    Reply get(const QUrl& url, int timeoutMs = 10000);
    Reply call(const QString& base, const QString& path, const QJsonObject& params = QJsonObject(),
               qint64 timestamp = 1700000000);

    static void unwrap(Reply* reply);

private:
    QByteArray m_publicKeyPem;
    QNetworkAccessManager m_network;
};
