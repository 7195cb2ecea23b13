/*
 * Keeps handlers in two hashes keyed by path. All JSON handlers are stored as text-producing
 * functions, so answerJson always calls one kind of function. Raw lookup tries the exact path
 * first, then any key ending in "/" that begins the path.
 */
#include "simhandlerregistry.h"

#include <QJsonDocument>

void SimHandlerRegistry::addJson(const QString& path, JsonHandler handler)
{
    // The object handler is copied into a lambda that serialises its object compactly; insert
    // replaces any earlier handler of the path.
    m_json.insert(path, [handler](const SimRequest& request, SimContext& context) {
        return QJsonDocument(handler(request, context)).toJson(QJsonDocument::Compact);
    });
}

void SimHandlerRegistry::addJsonText(const QString& path, TextHandler handler)
{
    m_json.insert(path, std::move(handler));
}

void SimHandlerRegistry::addRaw(const QString& path, RawHandler handler)
{
    m_raw.insert(path, std::move(handler));
}

bool SimHandlerRegistry::hasJson(const QString& path) const
{
    return m_json.contains(path);
}

bool SimHandlerRegistry::hasRaw(const QString& path) const
{
    return findRaw(path) != nullptr;
}

QStringList SimHandlerRegistry::jsonPaths() const
{
    QStringList paths = m_json.keys();
    paths.sort();
    return paths;
}

QByteArray SimHandlerRegistry::answerJson(const SimRequest& request, SimContext& context) const
{
    const auto it = m_json.constFind(request.path);
    // An unknown path answers an empty byte array; the caller gets no reply object.
    return it == m_json.constEnd() ? QByteArray() : (*it)(request, context);
}

SimHttpReply SimHandlerRegistry::answerRaw(const SimRequest& request, SimContext& context) const
{
    const RawHandler* handler = findRaw(request.path);
    return handler ? (*handler)(request, context) : SimHttpReply::notFound();
}

const SimHandlerRegistry::RawHandler* SimHandlerRegistry::findRaw(const QString& path) const
{
    const auto exact = m_raw.constFind(path);
    if (exact != m_raw.constEnd())
        return &exact.value();
    // QHash order is not fixed, so when two prefixes match, such as "img/" and "img/big/" for
    // "img/big/a.png", either may be returned.
    for (auto it = m_raw.constBegin(); it != m_raw.constEnd(); ++it) {
        if (it.key().endsWith(QLatin1Char('/')) && path.startsWith(it.key()))
            return &it.value();
    }
    return nullptr;
}
