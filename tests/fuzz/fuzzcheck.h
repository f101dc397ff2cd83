#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer on a broken property and names it; libFuzzer then keeps the input that broke
// it as a crash file.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
