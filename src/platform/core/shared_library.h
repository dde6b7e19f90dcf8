#pragma once
// A shared library opened when it is first needed instead of linked into the game, so that
// start-up does not load what a session may never use (the network and digest libraries).
// What is opened stays loaded until the process ends: the functions taken from it are kept
// in tables that live as long.
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Opens the library by file name ("libcurl.so.4"), found as the dynamic loader finds it.
    explicit SharedLibrary(const std::string& fileName);

    // Points fn at the library's function of that name. When the library is not open or has
    // no such function, fn is null and error() says why.
    template <class Function>
    void bind(Function& fn, const char* name) {
        fn = reinterpret_cast<Function>(symbol(name));
    }

    // Why the library or one of its functions could not be had; empty while all is well.
    const std::string& error() const { return error_; }

private:
    void* symbol(const char* name);
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform
