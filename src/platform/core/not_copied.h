#pragma once
// A member that copies of its component do not take: the copy starts from a default value.
// For run-time links (a body in the physics world, a playing voice) that belong to one
// component only.
namespace platform {

template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace platform
