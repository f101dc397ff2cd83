#pragma once

#include <functional>

class QThread;

// Ends a speech thread without waiting long for it, whatever the service does: the thread is
// asked to quit, then a call that waits on the service is woken (where wake can), each followed
// by a short wait. A thread the service still holds, inside the one library call that nothing
// wakes, is left behind: deleted once it finishes, and waited for once more, for a bounded
// time, before the application object goes. Closing thus never waits longer than ShortestEnd
// and WokenEnd together. On the user-interface thread.
void EndSpeechThread(QThread* thread, const std::function<void()>& wake);
// Leaves a thread that was asked to quit to end by itself, as above.
void LeaveSpeechThreadBehind(QThread* thread);

namespace SpeechThreadEnd {
// An idle speech thread quits at once; a busy one is woken after this.
inline constexpr unsigned long ShortestEnd = 50;
// A woken call returns at once; a thread still held after this is left behind.
inline constexpr unsigned long WokenEnd = 200;
// How long the ending application waits for the threads left behind, all together.
inline constexpr unsigned long ExitWait = 500;
} // namespace SpeechThreadEnd
