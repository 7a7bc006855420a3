#pragma once

#include <cstdio>
#include <cstdlib>

// A property the fuzzer must never break: print what broke and abort, so libFuzzer keeps the
// input that broke it.
#define QUILLORY_FUZZ_CHECK(condition, what)                                                       \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s\n", what);                                 \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
