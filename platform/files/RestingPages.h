#pragma once
// The embedded pictures, sounds and fonts lie in the program's read-only pages and are read in
// place: while the windows are made and drawn, and in a game. While the program rests (nothing
// due but the next event) none of them is read, yet every page once read stays counted in its
// resident memory. GiveBack lets the kernel drop this process's copy of the pages it has mapped;
// they stay in the page cache, and a read pages them in again from the program's file.
// TakeBack maps every page given back so far again before timed work begins, so that a
// figure's drawing meets no page fault. Only clean pages of a file are dropped (this process's
// page map says which), so a range on the heap is never touched. Windows takes clean pages out
// of the working set by itself: there both calls do nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ui {

class RestingPages {
public:
    // The pages that hold `bytes` (any page of a file may go: it reads back the same).
    void Add(std::span<const std::uint8_t> bytes);
    // Remembers which pages are mapped and drops them; nothing when the page map is unreadable.
    void GiveBack();
    // Maps the pages remembered so far again, from the page cache.
    void TakeBack() const;

private:
    struct Range {
        std::uintptr_t begin;
        std::vector<bool> remembered; // one per page
    };
    std::vector<Range> ranges_;
};

// The program's embedded resources and fonts.
RestingPages& ProgramPages();

} // namespace ui
