#pragma once

#include <QByteArray>

// A plain HTTP answer (pictures, packages, errors); JSONP answers are built by the server.
struct SimHttpReply
{
    int status = 200;
    QByteArray contentType = "application/octet-stream";
    QByteArray body;
    QByteArray location;   // sent as "Location" when not empty (redirects)

    static SimHttpReply notFound()
    {
        SimHttpReply reply;
        reply.status = 404;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "Not Found";
        return reply;
    }
};
