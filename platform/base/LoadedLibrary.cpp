/*
 * Loads through dlopen and looks names up through dlsym; a failed load leaves a null handle, for
 * which Symbol returns null.
 */
#include "platform/base/LoadedLibrary.h"

#include <dlfcn.h>

namespace ui {

LoadedLibrary LoadedLibrary::Open(const char* fileName) {
    LoadedLibrary library;
    library.handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    return library;
}

void* LoadedLibrary::Symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

} // namespace ui
