#pragma once

// How long a test waits for the base data of the word prediction, read on a thread of its own:
// a sanitizer build on a busy machine reads it many times slower than a plain one, and the wait
// is no measure of speed (the benchmarks are).
inline constexpr int BaseDataWait = 60000;
