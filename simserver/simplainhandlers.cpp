/*
 * Answers plain GET paths with raw replies. Pictures are made as PNGs from a path segment or from
 * the "s" query value. Numbered notices and collection introductions get small HTML pages. Each
 * handler is registered under its path text, and the page builder escapes its title and text
 * before putting them into the HTML.
 */
#include "simplainhandlers.h"

#include "simhandlerregistry.h"
#include "simmarket.h"
#include "simpicture.h"

namespace {

SimHttpReply png(const QByteArray& bytes)
{
    SimHttpReply reply;
    reply.contentType = "image/png";
    reply.body = bytes;
    return reply;
}

SimHttpReply page(const QString& title, const QString& text)
{
    SimHttpReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                "<body><h1>%1</h1><p>%2</p></body></html>")
                     .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
                     .toUtf8();
    return reply;
}

// The number in "<folder>/<n>.html", or -1.
int pageNumber(const QString& path)
{
    // "notice/12.html" gives 12; a last segment without ".html", or with no number before it,
    // gives -1.
    const QString name = path.section(QLatin1Char('/'), -1);
    if (!name.endsWith(QLatin1String(".html")))
        return -1;
    bool ok = false;
    const int number = name.chopped(5).toInt(&ok);
    return ok ? number : -1;
}

SimHttpReply bankPicture(const SimRequest& request, SimContext&)
{
    // The whole last segment, extension included, is hashed, so "images/a.jpg" and "images/a.png"
    // give different pictures.
    return png(SimPicture::bankPicture(request.path.section(QLatin1Char('/'), -1)));
}

SimHttpReply codePicture(const SimRequest& request, SimContext&)
{
    return png(SimPicture::codePicture(request.queryValue(QStringLiteral("s"))));
}

SimHttpReply notice(const SimRequest& request, SimContext&)
{
    const int number = pageNumber(request.path);
    // Zero, negative numbers and the -1 of an unreadable name all answer not found.
    if (number < 1)
        return SimHttpReply::notFound();
    return page(QStringLiteral("公告 %1").arg(number), QStringLiteral("本公告由模拟服务器提供。"));
}

SimHttpReply intro(const SimRequest& request, SimContext& context)
{
    // The page number is used as the instrument id; when no instrument comes back the answer is
    // not found.
    const SimInstrument* item = context.market.instrument(pageNumber(request.path));
    if (!item)
        return SimHttpReply::notFound();
    return page(item->name, QStringLiteral("藏品代码 %1，%2类。").arg(item->code, context.market.typeName(item->board, item->typeId)));
}

} // namespace

void SimPlainHandlers::registerAll(SimHandlerRegistry& registry)
{
    registry.addRaw(QStringLiteral("images/"), bankPicture);
    registry.addRaw(QStringLiteral("cgi-bin/qrcode.html"), codePicture);
    registry.addRaw(QStringLiteral("notice/"), notice);
    registry.addRaw(QStringLiteral("intro/"), intro);
}
