#pragma once
// For tests of code that must never wait on a FIFO: runs the code on a thread of its own and tells
// whether it returned in time. Code still waiting by then is released by opening the FIFO for
// writing, so that a broken build fails its test instead of hanging it.

#include <QString>

#include <chrono>
#include <functional>

bool returnsWithoutWaiting(const QString& fifo, const std::function<void()>& code,
                           std::chrono::milliseconds timeout = std::chrono::seconds(20));
