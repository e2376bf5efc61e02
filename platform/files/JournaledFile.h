#pragma once
// One file rewritten in place that no reader ever sees torn. A write goes whole to a journal
// first (its length and a checksum with it, synced), then into the file, and the journal is
// emptied. A writer killed at any byte leaves either a journal that fails its checksum (the
// file is still the old one) or a complete journal, which every later holder of the lock
// reads instead of the file and copies into it. The three files are descriptors opened once
// (SharedFolder): nothing is looked up by name again, so nothing can be swapped under us.

#include "platform/files/FileBytes.h"
#include "platform/files/UniqueFd.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class JournaledFile {
public:
    // Texts over `maxBytes` are neither read nor written.
    JournaledFile(UniqueFd file, UniqueFd journal, UniqueFd lock, std::size_t maxBytes);

    // Waits for the lock (see LockWithDeadline), then completes the write a killed holder
    // left. False at the deadline.
    bool Lock();
    void Unlock();

    // The newest whole text. With the lock held; without it only when a hung holder keeps
    // it, since every other writer waits for that holder too.
    FileBytes Read() const;
    // With the lock held. False when it fails before the journal holds the whole text: the
    // file is then unchanged. Once the journal holds it the write is done, whatever follows
    // (the next holder of the lock completes it).
    bool Write(std::string_view text);

private:
    // The journal's text when it holds a complete one.
    std::optional<std::string> Journaled() const;
    bool CopyIntoFile(std::string_view text);
    // False when it stays full, which only makes the next holder copy the same text again.
    bool EmptyJournal();

    UniqueFd file_;
    UniqueFd journal_;
    UniqueFd lock_;
    std::size_t maxBytes_;
};

} // namespace ui
