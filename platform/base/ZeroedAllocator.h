#pragma once
// Storage that comes zeroed from the system (calloc, or a backend's PixelStore): a vector of
// numbers made with a size is all zeros without a pass that writes every element. For a
// window's frame that pass touched every page twice, once to fault it in and once more to
// fill it.

#include "platform/base/PixelStore.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace ui {

template <class T> struct ZeroedAllocator {
    using value_type = T;
    // The storage goes where the vector goes; a copy is a picture of its own, on the heap.
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    ZeroedAllocator() = default;
    explicit ZeroedAllocator(std::shared_ptr<PixelStore> store) noexcept
        : store(std::move(store)) {}
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>& other) noexcept : store(other.store) {}

    ZeroedAllocator select_on_container_copy_construction() const { return {}; }

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        if (store != nullptr && n > 0) {
            if (void* p = store->Allocate(n * sizeof(T))) {
                return static_cast<T*>(p);
            }
        }
        void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept {
        if (store == nullptr || !store->Release(p)) {
            std::free(p);
        }
    }

    // An element made without a value keeps the zero it was allocated with. Only fresh
    // storage is ever zero: a vector that shrank and grows again within its capacity would
    // show old values, so the owners only make new vectors.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) = default;

    std::shared_ptr<PixelStore> store; // null: the heap
};

} // namespace ui
