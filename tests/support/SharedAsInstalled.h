#pragma once
// The shared best-list files as the Windows installer makes them, with the test's own user
// standing in for the administrators (as the Linux tests' files are the test user's, not
// root's): a test runs without the administrators' rights, and Wine reports every file as
// its user's anyway. Nothing on Linux.

#ifdef _WIN32

#include <string>
#include <string_view>

// The test's user as a SID's text: the owner for SharedFolder::Open to expect.
std::string TestUserSid();

// Makes the file with the installer's access list and `text`; an existing one is emptied
// first and keeps its access list. False when it could not be made.
bool MakeAsInstalled(const std::string& path, std::string_view text = "");

#endif
