#pragma once

#include <functional>

// Calls a function on the user-interface thread when the program is asked to end from
// outside: SIGINT, SIGTERM or SIGHUP (a logout) on Unix, a console close on Windows. The
// signal handler itself only wakes the event loop; the function runs as an ordinary event.
// Call it after the application object exists; a later call replaces the function.
void OnTerminationRequest(std::function<void()> handler);
