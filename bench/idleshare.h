#pragma once

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <sys/resource.h>

// What a benchmark measures of a reader that should cost nothing while nothing happens.

// Processor time of the whole process so far, user and system.
inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Lets the event loop run for the given time.
inline void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor share of one core while the event loop idles for the given time.
inline double IdleShare(int seconds) {
    const double before = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    Wait(seconds * 1000);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 100.0 * (ProcessorSeconds() - before) / wall;
}
