#pragma once

#include "modalanswerer.h"

#include <QString>

#include <memory>

// Reads and closes the next message box: `text` gets its words without the markup, as the
// user reads them.
std::unique_ptr<ModalAnswerer> readMessageBox(QString *text, int timeoutMs = 5000);
