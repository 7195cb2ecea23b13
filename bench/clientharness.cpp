/*
 * Drives and times the client's start-up from inside its own process, as an event filter on the
 * whole application. Show events of the platform dialog, the main window and the login dialog
 * trigger the steps in that order. The dialog is answered on the next event-loop pass, and the
 * market list table is looked up in the main window. The first paint of that table's viewport with
 * rows stamps the list as shown, and all start moments are printed after that paint. With a
 * password, logIn then clicks through the login dialog and runs the idle phases. Each phase is
 * measured with getrusage and, if asked, with paint and timer counts that countEvent gathers. Any
 * failure prints one error line and ends the process with code 3.
 */
#include "clientharness.h"

#include "rynservercache.h"
#include "rynserverengine.h"
#include "standinprocess.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

double cpuSeconds(const timeval &t)
{
    // Folds rusage's seconds and microseconds into one fractional number of seconds.
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// The class an object really is, also for classes without a meta-object of their own.
QString className(const QObject *object)
{
    int status = 0;
    // typeid on the dereferenced pointer gives the dynamic type, since QObject is polymorphic.
    // __cxa_demangle returns a malloc'ed buffer, which the unique_ptr frees with std::free. A
    // non-zero status falls back to the mangled name.
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? QString::fromLatin1(name.get()) : QString::fromLatin1(typeid(*object).name());
}

// A viewport or a timer is named after the widget it serves.
QString eventTarget(const QObject *watched)
{
    const QObject *parent = watched->parent();
    // A scroll area's viewport is reported under the scroll area's class, so the paints of each
    // table land under its own name.
    if (auto *area = qobject_cast<const QAbstractScrollArea *>(parent)) {
        if (area->viewport() == watched)
            return className(area) + QStringLiteral(" viewport");
    }
    // Timers are keyed by interval and owner class, so timers of one owner with equal intervals
    // share a single count.
    if (auto *timer = qobject_cast<const QTimer *>(watched)) {
        return QStringLiteral("QTimer %1 ms of %2")
            .arg(timer->interval())
            .arg(parent ? className(parent) : QStringLiteral("nothing"));
    }
    const QString name = watched->objectName();
    // Names starting with qt_ are left out, so Qt's internal object names do not split one class
    // into many keys.
    return name.isEmpty() || name.startsWith(QLatin1String("qt_")) ? className(watched)
                                                                  : className(watched) + QLatin1Char(' ') + name;
}

// Pixels a paint event asks for.
int paintedPixels(const QPaintEvent *event)
{
    int pixels = 0;
    // QRegion's rectangles do not overlap, so their summed areas give the area asked for.
    for (const QRect &rect : event->region())
        pixels += rect.width() * rect.height();
    return pixels;
}

void printTop(const QString &phase, const char *what, const QHash<QString, int> &counts, double seconds)
{
    QVector<QPair<int, QString>> sorted;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        sorted.append({it.value(), it.key()});
    // Largest count first; only the top twelve are printed, each as a rate per second of the
    // phase's wall time.
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int i = 0; i < sorted.size() && i < 12; ++i) {
        std::printf("count %s %s %.2f/s %s\n", qPrintable(phase), what, sorted.at(i).first / seconds,
                    qPrintable(sorted.at(i).second));
    }
}

} // namespace

ClientHarness::ClientHarness(qint64 mainNs, const Idle &idle) : mainNs(mainNs), idle(idle)
{
    // A start that never reaches its list must not hang the benchmark.
    const int limitSeconds =
        idle.password.isEmpty() ? 120 : 120 + idle.settleSeconds + idle.seconds * (idle.split ? 3 : 1);
    // With the defaults and split: 120 + 10 + 60 × 3 = 310 s. Without a password the limit is 120
    // s. The 2-second settles between phases are not included in the limit.
    QTimer::singleShot(limitSeconds * 1000, this, [] { fail(QStringLiteral("the run took too long")); });
}

bool ClientHarness::eventFilter(QObject *watched, QEvent *event)
{
    // counting is set only after login, so by then the start-up steps below are over and the
    // filter just tallies.
    if (counting) {
        countEvent(watched, event);
        return false;
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // The stamps, and the loggingIn flag, let each dialog or window be handled on its first
        // Show only.
        if (widget->inherits("RynPlatformSelectDialog") && !dialogShownNs)
            answerPlatformDialog(widget);
        else if (widget->inherits("OskelMainWindow") && !windowShownNs)
            mainWindowShown(widget);
        else if (widget->inherits("LoginDialog") && loggingIn)
            answerLoginDialog(widget);
    } else if (event->type() == QEvent::Paint && table && watched == table->viewport()
               && !listShownNs && table->isVisible() && table->model()->rowCount() > 0) {
        // The first paint of the viewport, with the table visible and holding rows, counts as the
        // list shown; the stamp then blocks any later paint.
        listShownNs = steadyNowNs();
        // The rest runs once this paint is done.
        QTimer::singleShot(0, this, [this] { listShown(); });
    }
    return false;
}

void ClientHarness::answerPlatformDialog(QWidget *dialog)
{
    dialogShownNs = steadyNowNs();
    // Posted with the dialog as context, so the Show finishes first and the call is dropped if the
    // dialog is deleted before it runs.
    QTimer::singleShot(0, dialog, [this, dialog] {
        auto *platform1 = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_TQ"));
        if (!platform1)
            fail(QStringLiteral("no platform button"));
        dialogAnsweredNs = steadyNowNs();
        // The first list the reply cache stores; the table takes its rows in the same signal.
        connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_MarketList_changed,
                this, [this] {
                    // Only the first change is stamped; later poll updates leave the stamp alone.
                    // The connection is made before the click, so the first list cannot be missed.
                    if (!listStoredNs)
                        listStoredNs = steadyNowNs();
                });
        platform1->click();
    });
}

void ClientHarness::mainWindowShown(QWidget *shown)
{
    windowShownNs = steadyNowNs();
    window = shown;
    // The market list is the one table that is a Collection_TableView.
    for (QTableView *view : shown->findChildren<QTableView *>()) {
        // Compared by demangled dynamic type rather than inherits(), which goes by the meta-object
        // and would not tell apart a subclass without a meta-object of its own.
        if (className(view) == QLatin1String("Collection_TableView"))
            table = view;
    }
    if (!table)
        fail(QStringLiteral("no market list table in the main window"));
}

void ClientHarness::listShown()
{
    std::printf("start main=%lld dialog_shown=%lld dialog_answered=%lld window_shown=%lld "
                "list_stored=%lld list_shown=%lld rows=%d platform=%s\n",
                mainNs, dialogShownNs, dialogAnsweredNs, windowShownNs, listStoredNs, listShownNs,
                table->model()->rowCount(), qPrintable(QGuiApplication::platformName()));
    // The flush is needed because fail ends with _Exit, which does not flush stdio buffers.
    std::fflush(stdout);
    if (idle.password.isEmpty())
        quitSoon(0);
    else
        logIn();
}

void ClientHarness::answerLoginDialog(QWidget *dialog)
{
    // Cleared at once, so a second Show of the login dialog is not answered again.
    loggingIn = false;
    QTimer::singleShot(0, dialog, [this, dialog] {
        auto *phone = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_login_phoneNumber"));
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_login_password"));
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_login"));
        // fail never returns, so the fields below are never null when used.
        if (!phone || !password || !button)
            fail(QStringLiteral("the login dialog lacks its fields"));
        phone->setText(idle.phone);
        password->setText(idle.password);
        button->click();
    });
}

// Through the title bar's login button and the login dialog, as a user logs in.
void ClientHarness::logIn()
{
    QPushButton *login = nullptr;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("登录") && button->parentWidget()->inherits("TitleBar"))
            login = button;
    }
    if (!login)
        fail(QStringLiteral("no login button in the title bar"));
    loggingIn = true;
    login->click();   // the dialog runs modally until the login succeeded
    QWidget *panel = nullptr;
    // Reached only after the modal login has returned; the trading panel must then exist and be
    // visible.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->inherits("Transaction_Widget"))
            panel = child;
    }
    if (!panel || !panel->isVisible())
        fail(QStringLiteral("the login did not open the trading panel"));
    std::printf("logged-in at=%lld\n", steadyNowNs());
    std::fflush(stdout);
    counting = idle.count;
    // Without counting, the filter is removed, so the idle figure carries no cost of the filter.
    if (!counting)
        qApp->removeEventFilter(this);
    // The first phase starts after settleSeconds, once login replies and first polls have passed.
    QTimer::singleShot(idle.settleSeconds * 1000, this, [this] { beginIdle(QStringLiteral("polling")); });
}

void ClientHarness::beginIdle(const QString &phase)
{
    // Counts are reset at each phase, so each phase's rates cover only its own seconds.
    paints.clear();
    pixels.clear();
    timers.clear();
    // A CPU snapshot of the whole process; endIdle subtracts it from a second one.
    getrusage(RUSAGE_SELF, &idleBegin);
    idleBeginNs = steadyNowNs();
    std::printf("idle-begin phase=%s at=%lld\n", qPrintable(phase), idleBeginNs);
    std::fflush(stdout);
    QTimer::singleShot(idle.seconds * 1000, this, [this, phase] { endIdle(phase); });
}

void ClientHarness::endIdle(const QString &phase)
{
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    const qint64 endNs = steadyNowNs();
    const double wall = (endNs - idleBeginNs) / 1e9;
    std::printf("idle-end phase=%s at=%lld wall=%.3f user=%.3f system=%.3f\n", qPrintable(phase), endNs, wall,
                cpuSeconds(end.ru_utime) - cpuSeconds(idleBegin.ru_utime),
                cpuSeconds(end.ru_stime) - cpuSeconds(idleBegin.ru_stime));
    if (idle.count) {
        printTop(phase, "paint", paints, wall);
        printTop(phase, "pixels", pixels, wall);
        printTop(phase, "timer", timers, wall);
    }
    std::fflush(stdout);
    // Two seconds for the replies in flight before the next phase.
    const int settleMs = 2000;
    // With split the phases run polling, then no-polling with the engine stopped, then
    // no-polling-no-ticker. Each new phase starts after settleMs, and the last phase quits.
    if (idle.split && phase == QLatin1String("polling")) {
        RynServerEngine::getRynServerEngineInstance()->stopEngine();
        QTimer::singleShot(settleMs, this, [this] { beginIdle(QStringLiteral("no-polling")); });
    } else if (idle.split && phase == QLatin1String("no-polling")) {
        for (QWidget *ticker : window->findChildren<QWidget *>()) {
            if (ticker->inherits("Status_Message_ScrollArea")) {
                // Only timers owned directly by a Status_Message_ScrollArea are stopped.
                for (QTimer *timer : ticker->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
                    timer->stop();
            }
        }
        QTimer::singleShot(settleMs, this, [this] { beginIdle(QStringLiteral("no-polling-no-ticker")); });
    } else {
        quitSoon(0);
    }
}

void ClientHarness::countEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        const QString target = eventTarget(watched);
        ++paints[target];
        // An event of type Paint is a QPaintEvent, so the cast can read its region.
        pixels[target] += paintedPixels(static_cast<QPaintEvent *>(event));
    }
    else if (event->type() == QEvent::Timer)
        ++timers[eventTarget(watched)];
}

// The list may show inside one of the start-up's own event passes, before the application's
// loop runs: the quit is repeated until that loop has taken it.
void ClientHarness::quitSoon(int exitCode)
{
    // A repeating 20 ms timer, never stopped: each tick calls exit again until the application's
    // loop takes it and the process ends.
    auto *quit = new QTimer(this);
    connect(quit, &QTimer::timeout, [exitCode] { QCoreApplication::exit(exitCode); });
    quit->start(20);
}

void ClientHarness::fail(const QString &why)
{
    std::printf("error %s\n", qPrintable(why));
    std::fflush(stdout);
    // _Exit ends the process at once with code 3, skipping destructors and atexit handlers, so a
    // half-built client cannot hold up the end.
    std::_Exit(3);
}
