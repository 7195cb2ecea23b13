/*
 * Builds fault descriptions and shapes the body of a JSONP answer under one. Each factory sets one
 * or two fields over the defaults, so delay and paced keep the kind None. shapeBody starts from
 * status 200 and, by kind, returns an error text, a fixed byte string, an empty or renamed
 * callback, half of the text, an object with an added remark, or rawBody. None, NoAnswer and
 * HangUp get the normal path(json) body.
 */
#include "simfault.h"

SimFault SimFault::delay(int ms)
{
    SimFault fault;
    fault.delayMs = ms;
    return fault;
}

SimFault SimFault::of(Kind kind)
{
    SimFault fault;
    fault.kind = kind;
    return fault;
}

SimFault SimFault::raw(const QByteArray& body)
{
    SimFault fault;
    fault.kind = Raw;
    fault.rawBody = body;
    return fault;
}

SimFault SimFault::paced(int pieces, int intervalMs)
{
    SimFault fault;
    fault.pieces = pieces;
    fault.pieceIntervalMs = intervalMs;
    return fault;
}

QByteArray SimFault::jsonp(const QString& name, const QByteArray& json)
{
    // "market/list.html" with {"status":1} gives market/list.html({"status":1}).
    return name.toUtf8() + '(' + json + ')';
}

QByteArray SimFault::parenRemark()
{
    return QStringLiteral("含有(括号)的说明").toUtf8();
}

QByteArray SimFault::shapeBody(const QString& path, const QByteArray& json, int* status) const
{
    *status = 200;
    switch (kind) {
    case HttpError:
        *status = httpStatus;
        return "Internal Server Error";
    case Garbage:
        return QByteArray::fromHex("89fe00d7c3b2a1ff5e0a7f3c11");
    case NoJson:
        return jsonp(path, QByteArray());
    case WrongCallback:
        return jsonp(callbackName, json);
    case Truncated: {
        const QByteArray full = jsonp(path, json);
        // Integer division: a 21-byte text keeps its first 10 bytes.
        return full.left(full.size() / 2);
    }
    case ParenInString: {
        QByteArray patched = json;
        const QByteArray remark = "\"remark\":\"" + parenRemark() + '"';
        // The remark goes right after the first byte; a comma follows it only when the object has
        // content, so "{}" (size 2) becomes {"remark":"..."}.
        patched.insert(1, patched.size() > 2 ? remark + ',' : remark);
        return jsonp(path, patched);
    }
    case Raw:
        return rawBody;
    case None:
    case NoAnswer:
    case HangUp:
        break;
    }
    return jsonp(path, json);
}
