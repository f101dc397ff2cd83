#pragma once

// Keeps the desktop's keyboard repeat rates safe when the program ends without putting them
// back itself (killed, crashed, cut off from its display): call it first thing in main, before
// the application connects to its display, so that the helper holds no connection, thread or
// file of the application. Starts one small helper process (see repeatguardian_unix.cpp); does
// nothing where it is not needed.
void StartRepeatGuardian();
