#pragma once
// The history's schema as the steps that built it: step n takes a database from version n to
// n + 1 (PRAGMA user_version). A new version only ever adds a step.

#include <span>

std::span<const char* const> schemaSteps();
