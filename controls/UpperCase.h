#pragma once
// The game's one upper-casing rule: Unicode's simple mapping by the tables of the C.UTF-8
// locale (on Windows the system's invariant mapping), whatever locale the program runs in;
// plain ASCII where the system has no UTF-8 locale. Surrogate halves and characters whose upper
// case lies beyond the BMP stay as they are.

char16_t upperCase(char16_t c);
