/*
 * Polls for the active modal widget every 10 ms and hands the first suitable one to the answer
 * callback once. After the timeout it stops without answering.
 */
#include "modalanswerer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

struct ModalAnswerer::State
{
    std::function<void(QWidget *)> answer;
    QTimer timer;
    QElapsedTimer clock;
    int timeoutMs = 0;
    bool answered = false;
};

ModalAnswerer::ModalAnswerer(std::function<void(QWidget *)> answer, int timeoutMs,
                             const char *onlyClass)
    : d(new State)
{
    d->answer = std::move(answer);
    d->timeoutMs = timeoutMs;
    d->clock.start();
    d->timer.setInterval(10);
    // The callback keeps `this` and the onlyClass pointer, so both must stay valid while the timer
    // runs.
    QObject::connect(&d->timer, &QTimer::timeout, [this, onlyClass] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && onlyClass && !modal->inherits(onlyClass))
            modal = nullptr;
        if (modal) {
            // The timer stops before the answer runs, so a nested event loop inside the answer
            // cannot answer a second time.
            d->timer.stop();
            d->answered = true;
            d->answer(modal);
        } else if (d->clock.elapsed() > d->timeoutMs) {
            d->timer.stop();
        }
    });
    d->timer.start();
}

ModalAnswerer::~ModalAnswerer()
{
    // Deleting the state destroys the timer too, which ends the polling.
    delete d;
}

bool ModalAnswerer::answered() const
{
    return d->answered;
}
