#pragma once

// Asks the window system to report a held key's release only once the key is really let go,
// so that its auto-repeat arrives as further presses alone and a press of a key that is down
// already can be told from a new one. Call it once the application object exists. False where
// this could not be had: then a repeat may still come as a release and a new press, and only
// the repeat flag of the key events tells them apart.
bool ReportHeldKeysAsHeld();
