#pragma once

#include "simcontext.h"
#include "simhttpreply.h"
#include "simrequest.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

// Which code answers which request path.
//
// - addJson(path, handler): a signed request of the path (e.g. "market/list.html", without the
//   board prefix) reaches the handler only after the server has checked its sign and decrypted
//   its parameters into request.params; the handler answers one JSON object ("status" and the
//   path's keys, see SimReplies) and the server wraps it as  path(json).
// - addJsonText(path, handler): the same, but the handler writes the compact JSON text itself
//   (for very large replies).
// - addRaw(path, handler): a plain GET (pictures, packages) answered as the handler says, with no
//   sign check. A path ending in "/" matches every path below it.
//
// A later registration of a path replaces the earlier one. Modules add their handlers in
// simmodules.cpp, one registration call per module; handlers run on the server's thread and may
// keep state of their own.
class SimHandlerRegistry
{
public:
    using JsonHandler = std::function<QJsonObject(const SimRequest&, SimContext&)>;
    using TextHandler = std::function<QByteArray(const SimRequest&, SimContext&)>;
    using RawHandler = std::function<SimHttpReply(const SimRequest&, SimContext&)>;

    void addJson(const QString& path, JsonHandler handler);
    void addJsonText(const QString& path, TextHandler handler);
    void addRaw(const QString& path, RawHandler handler);

    bool hasJson(const QString& path) const;
    bool hasRaw(const QString& path) const;
    QStringList jsonPaths() const;

    QByteArray answerJson(const SimRequest& request, SimContext& context) const;
    SimHttpReply answerRaw(const SimRequest& request, SimContext& context) const;

private:
    const RawHandler* findRaw(const QString& path) const;

    QHash<QString, TextHandler> m_json;
    QHash<QString, RawHandler> m_raw;
};
