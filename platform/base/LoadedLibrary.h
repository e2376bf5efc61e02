#pragma once
// A library loaded while the program runs, found by the file name the package system gives
// it, and the calls looked up in it. It is never unloaded: what its calls return may be in
// use until the program ends.

namespace ui {

class LoadedLibrary {
public:
    // Empty when the library cannot be loaded. On Windows only from the program's own folder
    // and the system's, never from the current folder.
    static LoadedLibrary Open(const char* fileName);

    explicit operator bool() const { return handle_ != nullptr; }

    // Sets `call` to the named function; false (and `call` null) when the library lacks it.
    template <class F> bool Resolve(const char* name, F& call) const {
        call = reinterpret_cast<F>(Symbol(name));
        return call != nullptr;
    }

private:
    void* Symbol(const char* name) const;

    void* handle_ = nullptr;
};

} // namespace ui
