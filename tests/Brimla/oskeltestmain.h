#pragma once

// Like QTEST_MAIN, with the client's own application object, so keys and the wheel are
// routed as in the program.
#include "oskelapplication.h"

#include <QtTest>

#define OSKEL_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                       \
    {                                                                                      \
        OskelApplication app(argc, argv);                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        TestObject test;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                         \
        return QTest::qExec(&test, argc, argv);                                            \
    }
