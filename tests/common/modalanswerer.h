#pragma once

#include <QWidget>
#include <functional>

// Answers the next modal widget that becomes active (a message box, a dialog run with
// exec()) by calling `answer` on it from the event loop, so tests never sleep.
// Gives up after `timeoutMs`; `answered()` tells whether a modal widget was seen.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer, int timeoutMs = 5000);
    ~ModalAnswerer();

    bool answered() const;

private:
    struct State;
    State *d;
};
