#pragma once

// The guardian's own work, in a process of its own: it reads the program's words from the
// socket and, should the socket end without "done", puts the noted keyboard rates back on a
// connection of its own. Runs in the small helper executable, or in a forked copy of the
// program where the helper cannot be started.
//
// The words, one a line: "note <delay ms> <interval ms> <display>" (only the first counts) and
// "done" (the program has put the rates back itself).
[[noreturn]] void RunRepeatGuardian(int socket);
