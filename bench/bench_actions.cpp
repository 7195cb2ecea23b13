/*
 * Drives RynServerAccessManager against a loopback server whose answer style is switched through
 * an atomic mode between requests. initTestCase builds the canned answers before the server thread
 * starts, then points the manager's URL prefix at the server's port. Each test slot sets the mode
 * and calls send. send runs a local event loop until the manager routes the path, reports it lost,
 * or 60 s pass, while PauseMeter records the longest gap between its ticks. The server handles one
 * connection at a time, so send waits briefly after each request.
 */
#include "requestpathtable.h"
#include "rynreplyjson.h"
#include "rynserveraccessmanager.h"
#include "standinserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// How the carrier of user actions holds up against hostile and large answers, each action sent
// through the access manager as the client sends it: how long until the action hears back and
// the longest time the event loop stood still meanwhile. A 24 MiB answer is timed side by side
// with the same answer to a query (carried by Qt's reply through the same manager, with the
// same parse). The server runs on a thread of its own, so its work never pauses the loop.
namespace {

const QString queryPath = URL_Request_Message;
// send matches routed and lost keys against these paths, and actionPath also starts the action
// answers and the endless body.
const QString actionPath = URL_Request_Action_OutMoney;

// Answers each connection in the way the current mode says, on loopback, port 0.
class HostileServer
{
public:
    enum Mode { EndlessInterim, SlowInterim, OneByteChunks, EndlessBody, Large };

    // The server thread reads this once per connection, after the request head arrives. The test
    // thread writes it between requests, hence the atomic.
    std::atomic<int> mode{Large};
    // Filled before start() and only read by the server thread afterwards.
    QByteArray chunkedAnswer;
    QByteArray largeActionAnswer;
    QByteArray largeQueryAnswer;

    // Binds to port 0 on loopback so the kernel picks a free port, which getsockname reads back
    // into port. Returns false if any step fails. A listener that was created stays open for the
    // destructor to close.
    bool start()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The socket is checked first, so bind is never called with -1.
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(listener, 8) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        port = ntohs(address.sin_port);
        // The thread starts only after port is set, so the caller may read port as soon as start
        // returns true.
        worker = std::thread([this] { run(); });
        return true;
    }

    ~HostileServer()
    {
        // Ends run's loop within one 100 ms poll, and ends the endless send loops at their next
        // check. join then waits for the current serve to return before the listener closes.
        stopping = true;
        if (worker.joinable())
            worker.join();
        if (listener >= 0)
            ::close(listener);
    }

    quint16 port = 0;

private:
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread worker;

    // Loops because send may write fewer bytes than asked. MSG_NOSIGNAL turns a write to a closed
    // peer into an error return instead of SIGPIPE, so a client that hangs up ends the endless
    // modes rather than the process. A zero or negative send returns false.
    static bool sendAll(int socket, const QByteArray &bytes)
    {
        qint64 sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent),
                                     MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    void run()
    {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            // The 100 ms timeout lets the loop notice stopping even when no connection arrives.
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int socket = ::accept(listener, nullptr, nullptr);
            if (socket < 0)
                continue;
            // Connections are served one after another; a second one waits in the backlog of 8
            // until serve returns.
            serve(socket);
            ::close(socket);
        }
    }

    // Reads until the blank line that ends the request head, ignores any body, then answers by
    // mode. A peer that closes or fails before the head is complete gets no answer.
    void serve(int socket)
    {
        QByteArray head;
        char buffer[4096];
        // Searches the whole accumulated head each time, so a terminator split across two recv
        // calls is still found.
        while (!head.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            head.append(buffer, int(n));
        }
        switch (mode.load()) {
        case EndlessInterim: {
            // Each send carries 400 interim heads, so the loop floods the socket as fast as the
            // client reads.
            const QByteArray interim = QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(400);
            while (!stopping && sendAll(socket, interim)) {
            }
            break;
        }
        case SlowInterim:
            // Too slow to reach libcurl's cap on the bytes of all heads: the time limit ends it.
            while (!stopping && sendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n"))
                ::usleep(5000);
            break;
        case EndlessBody: {
            const QByteArray more(64 * 1024, 'x');
            // The body opens like a JSONP answer to the action but never closes. With neither
            // Content-Length nor chunking, it only ends with the connection.
            if (sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"
                                + actionPath.toLatin1() + "({\"pad\":\"")) {
                while (!stopping && sendAll(socket, more)) {
                }
            }
            break;
        }
        case OneByteChunks:
            sendAll(socket, chunkedAnswer);
            break;
        case Large:
            // The request head decides which large answer goes out, so the action and the query
            // get bodies of the same size.
            sendAll(socket, head.contains("cash-deal") ? largeActionAnswer : largeQueryAnswer);
            break;
        }
        ::shutdown(socket, SHUT_WR);
        // Until the client lets go, so that nothing it still sends is reset.
        while (::recv(socket, buffer, sizeof buffer, 0) > 0) {
        }
    }
};

QByteArray jsonpOf(const QString &name, int padBytes)
{
    // Yields name({"status":1,"pad":"…"}) with padBytes filler. For example, padBytes 3 ends in
    // "pad":"xxx"}).
    return name.toLatin1() + "({\"status\":1,\"pad\":\"" + QByteArray(padBytes, 'x') + "\"})";
}

QByteArray withLength(const QByteArray &body)
{
    // Content-Length tells the client where the body ends without the connection closing.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/javascript\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray inOneByteChunks(const QByteArray &body)
{
    // Each body byte becomes a six-byte chunk: "1\r\n", the byte, "\r\n". The reserve counts the
    // head, six bytes per body byte and the five-byte "0\r\n\r\n" end. The 1.5 MB body thus
    // becomes about 9 MB on the wire.
    QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    answer.reserve(answer.size() + body.size() * 6 + 5);
    for (const char c : body) {
        answer += "1\r\n";
        answer += c;
        answer += "\r\n";
    }
    return answer + "0\r\n\r\n";
}

// The longest time between two ticks of a 1 ms timer: how long the event loop stood still.
class PauseMeter : public QObject
{
public:
    PauseMeter()
    {
        // A precise 1 ms timer ticks as often as the loop lets it, so a tick held back by blocking
        // work shows as a large gap.
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        connect(&ticks, &QTimer::timeout, this, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
    }
    void start()
    {
        clock.start();
        // Zeroed together with the clock restart, so the first gap is measured from start.
        last = 0;
        longest = 0;
        ticks.start();
    }
    double stop()
    {
        ticks.stop();
        // Counts the gap from the last tick to now, so a stall that lasts until stop is measured
        // even though no tick followed it.
        longest = std::max(longest, clock.nsecsElapsed() - last);
        return double(longest) / 1e6;
    }

private:
    QTimer ticks;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
};

struct Run
{
    // -1 marks a value not yet measured.
    double ms = -1;      // until the request was answered or lost
    double pauseMs = -1; // the event loop's longest stand-still meanwhile
    bool answered = false;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes a copy so the caller's order is kept. Gives the upper middle for an even count (for
    // example {1,2,3,4} gives 3) and -1 when empty.
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

class BenchActions : public QObject
{
    Q_OBJECT

private:
    StandInServer keys;   // only its public key, so the actions travel encrypted
    // Created in initTestCase with the test object as its parent.
    RynServerAccessManager *access = nullptr;
    HostileServer server;
    PauseMeter meter;

    // One request of `path` through the access manager, until it is routed or lost.
    Run send(const QString &path)
    {
        Run run;
        QEventLoop loop;
        // Only this connection sets answered. A lost signal or the 60 s timer leaves it false, so
        // ms then times the loss.
        const auto routed = connect(access, &RynServerAccessManager::receivedJsonObject, &loop,
                                    [&](const QString &key) {
            if (key != path)
                return;
            run.answered = true;
            loop.quit();
        });
        const auto lost = [&](const QString &key) {
            if (key == path)
                loop.quit();
        };
        connect(access, &RynServerAccessManager::signal_requestLost, &loop, lost);
        connect(access, &RynServerAccessManager::signal_queryLost, &loop, lost);
        // The cap keeps a request that is neither routed nor lost from hanging the bench.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        meter.start();
        clock.start();
        access->sendRynRequest(path, QStringLiteral("{}"), {});
        loop.exec();
        run.ms = double(clock.nsecsElapsed()) / 1e6;
        run.pauseMs = meter.stop();
        // Only routed is disconnected by hand. The lost connections and the single shot have loop
        // as their context, so they end when loop is destroyed on return.
        disconnect(routed);
        // The server lets the finished connection go before the next one.
        QTest::qWait(50);
        return run;
    }

    static void print(const char *what, const Run &run, const char *goal)
    {
        std::printf("%-46s %8.1f ms %s, longest pause %6.1f ms  %s\n", what, run.ms,
                    run.answered ? "answered" : "lost    ", run.pauseMs, goal);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(keys.startServer(&error), qPrintable(error));
        // The answers are built before server.start, so the server thread never sees them change.
        access = new RynServerAccessManager(this);
        const int large = 24 * 1024 * 1024;
        server.chunkedAnswer = inOneByteChunks(jsonpOf(actionPath, 1500 * 1000));
        server.largeActionAnswer = withLength(jsonpOf(actionPath, large));
        server.largeQueryAnswer = withLength(jsonpOf(queryPath, large));
        QVERIFY(server.start());
        access->setUrlPrefix(QStringLiteral("http://127.0.0.1:%1/").arg(server.port));
    }

    void cleanupTestCase()
    {
        keys.stop();
    }

    // Three of each: the median time and the longest pause of the three.
    void hostileCase(const char *what, HostileServer::Mode mode, const char *goal)
    {
        server.mode = mode;
        QVector<double> times;
        Run worst;
        // Stays true only if all three runs were answered. The reported time is the median and the
        // pause is the maximum.
        worst.answered = true;
        for (int i = 0; i < 3; ++i) {
            const Run run = send(actionPath);
            times << run.ms;
            // pauseMs starts at -1, so the first run's pause replaces it.
            worst.pauseMs = std::max(worst.pauseMs, run.pauseMs);
            worst.answered = worst.answered && run.answered;
        }
        worst.ms = median(times);
        print(what, worst, goal);
    }

    void hostileAnswers()
    {
        std::printf("\nAn action against hostile answers, median of three, the longest pause of "
                    "the three\n(goal: the event loop never stands still 100 ms)\n");
        // A 3 s limit applies only to the two interim cases. It is restored to the default before
        // the rest.
        access->setRequestTimeout(3000);
        hostileCase("endless \"100 Continue\", 3 s time limit", HostileServer::EndlessInterim,
                    "(goal: lost within 3500 ms)");
        hostileCase("endless \"100 Continue\" every 5 ms, 3 s limit", HostileServer::SlowInterim,
                    "(goal: lost within 3500 ms)");
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        hostileCase("1.5 MB in one-byte chunks", HostileServer::OneByteChunks, "(goal: answered)");
        hostileCase("a body without end (cut at the size cap)", HostileServer::EndlessBody,
                    "(goal: lost)");
    }

    void largeAnswer()
    {
        const int rounds = 7;
        server.mode = HostileServer::Large;
        QVector<double> actionMs, queryMs, actionPause, queryPause;
        bool allAnswered = true;
        // Action and query alternate within each round, so both meet the same machine state.
        // Medians are taken over seven rounds.
        for (int i = 0; i < rounds; ++i) {
            const Run action = send(actionPath);
            const Run query = send(queryPath);
            allAnswered = allAnswered && action.answered && query.answered;
            actionMs << action.ms;
            actionPause << action.pauseMs;
            queryMs << query.ms;
            queryPause << query.pauseMs;
        }
        const double action = median(actionMs), query = median(queryMs);
        const double aPause = median(actionPause), qPause = median(queryPause);
        std::printf("\nA 24 MiB answer, median of %d side by side%s\n", rounds,
                    allAnswered ? "" : " (SOME NOT ANSWERED)");
        std::printf("  to an action (libcurl)      %8.1f ms, longest pause %7.1f ms\n", action,
                    aPause);
        std::printf("  to a query (Qt's reply)     %8.1f ms, longest pause %7.1f ms\n", query,
                    qPause);
        std::printf("  action / query              %8.2f      (goal: at most 2)\n",
                    query > 0 ? action / query : -1);
        std::printf("  pause, action - query       %8.1f ms   (goal: at most 50 ms)\n\n",
                    aPause - qPause);
    }
};

// A GUI-less test main, so only a core application runs the event loop.
QTEST_GUILESS_MAIN(BenchActions)
#include "bench_actions.moc"
