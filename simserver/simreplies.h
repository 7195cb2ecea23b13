/*
 * Builds reply objects. ok adds status 1 to the given fields, and refused sends a status, 0 unless
 * another is given, with a message. The three static texts are the refusal messages for bad
 * parameters, undecryptable data and a failed sign.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// Small builders of reply objects, so every handler answers "status" the same way.
class SimReplies
{
public:
    static QJsonObject ok(QJsonObject fields = QJsonObject())
    {
        fields.insert(QStringLiteral("status"), 1);
        return fields;
    }

    static QJsonObject refused(const QString& msg, int status = 0)
    {
        QJsonObject reply;
        reply.insert(QStringLiteral("status"), status);
        reply.insert(QStringLiteral("msg"), msg);
        return reply;
    }

    static QString badParameters() { return QStringLiteral("请求参数错误"); }
    static QString undecryptable() { return QStringLiteral("请求数据无法解密"); }
    static QString badSign() { return QStringLiteral("签名校验失败"); }
};
