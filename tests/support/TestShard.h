#pragma once

// A long test program may run as several CTest tests side by side (tests/CMakeLists.txt): each is
// started with POKER_TEST_SHARD=k/n and runs the rows numbered k-1 modulo n, counted from 0 in the
// order the program runs them, skipping the others; every row runs in exactly one. Without the
// variable every row runs. Called from the test class's init().

#include <QByteArray>
#include <QList>
#include <QtTest>

namespace testsupport {

inline void skipOtherShards()
{
    static int row = -1;
    ++row;
    static const QList<QByteArray> shard = qgetenv("POKER_TEST_SHARD").split('/');
    const int k = shard.value(0).toInt();
    const int n = shard.value(1).toInt();
    if (n > 1 && row % n != k - 1)
        QSKIP("another test runs this row");
}

} // namespace testsupport
