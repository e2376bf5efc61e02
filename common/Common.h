#pragma once
// What the windows hand each other: the level in force, the files the game keeps, and the
// result the main window passes to the best list. No window lives here.

#include <string>

struct CommonState {
    // The difficulty letter: empty = normal, "L" = leicht, "S" = schwer.
    std::u16string stufe;
    // Base time in ms a popped-up figure stays visible; follows from stufe.
    int showTime = 950;
    // Shell folders with a trailing "/"; empty when unknown.
    std::u16string commonDocsDir;
    std::u16string personalDocsDir;
    // Full path of the settings file.
    std::u16string settingsPath;
    // Full path of the best-list file, shared by all users.
    std::u16string bestListPath;
    // Hand-over from the main window: "#" to view the list, else "SS TTTTT" (shots, best time).
    std::u16string resultText;
};

// The best-list file's name, in commonDocsDir.
inline constexpr char16_t bestListName[] = u"VQ3751.grm";

// The values start-up begins with; `common = {}` starts afresh.
extern CommonState common;
