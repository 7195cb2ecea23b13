#pragma once

#include <QWidget>
#include <functional>

// Answers the next modal widget that becomes active (a message box, a dialog run with
// exec()) by calling `answer` on it from the event loop, so tests never sleep.
// Gives up after `timeoutMs`; `answered()` tells whether a modal widget was seen. With
// `onlyClass`, other modal widgets are left alone: one that is still up while a request
// waits in a nested loop is not the one expected next.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer, int timeoutMs = 5000,
                           const char *onlyClass = nullptr);
    ~ModalAnswerer();

    bool answered() const;

private:
    struct State;
    State *d;
};
