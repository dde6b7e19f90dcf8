/*
 * Opens a shared library, looks up symbols in it and keeps the first error text. After a failed
 * open, lookups just return null.
 */
#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

std::string lastLoaderError(const std::string& otherwise) {
    const char* text = dlerror();
    return text ? std::string(text) : otherwise;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& fileName) {
    handle_ = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = lastLoaderError(fileName + ": cannot be opened");
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    // Drops any older loader error, so the text read below belongs to this lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address && error_.empty()) error_ = lastLoaderError(std::string("no function ") + name);
    return address;
}

}  // namespace platform
