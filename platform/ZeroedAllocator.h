#pragma once
// Storage that comes zeroed from the system (calloc): a vector of numbers made with a size
// is all zeros without a pass that writes every element. For a window's frame that pass
// touched every page twice, once to fault it in and once more to fill it.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace ui {

template <class T> struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // An element made without a value keeps the zero it was allocated with. Only fresh
    // storage is ever zero: a vector that shrank and grows again within its capacity would
    // show old values, so the owners only make new vectors.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) = default;
};

} // namespace ui
