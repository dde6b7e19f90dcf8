#pragma once
// How a call that can fail answers: a Result<T> holds either the value or the error that
// says why not, so every such call fails the one way. The error is the message the caller
// logs or shows, word for word (or a small struct where a caller must tell kinds apart).
// The shape is that of std::expected, which g++ 12 offers only to C++23.
//
// An error is always made on purpose, never converted from a value by accident:
//     return Failure("not a regular file");
// Result<void> is the answer of a call that has nothing to hand back: `return {};` is success.
//
// Header-only, so that the account service, which links nothing of the engine, answers the
// same way. Reading the value of a failed result (or the error of a success) is a fault of
// the caller and throws in every build.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

template <class E>
class Failure {
public:
    explicit Failure(E error) : error_(std::move(error)) {}
    E& error() & { return error_; }
    const E& error() const& { return error_; }
    E&& error() && { return std::move(error_); }

private:
    E error_;
};
Failure(const char*) -> Failure<std::string>;

template <class U>
inline constexpr bool kIsFailure = false;
template <class G>
inline constexpr bool kIsFailure<Failure<G>> = true;

template <class T, class E = std::string>
class [[nodiscard]] Result {
    template <class U>
    static constexpr bool kValueLike = !std::is_same_v<std::remove_cvref_t<U>, Result> &&
                                       !kIsFailure<std::remove_cvref_t<U>> &&
                                       std::is_constructible_v<T, U&&>;

public:
    using value_type = T;
    using error_type = E;

    Result()
        requires std::is_default_constructible_v<T>
        : v_(std::in_place_index<0>) {}
    template <class U = T>
        requires kValueLike<U>
    Result(U&& value) : v_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <class G>
        requires std::is_constructible_v<E, const G&>
    Result(const Failure<G>& failure) : v_(std::in_place_index<1>, failure.error()) {}
    template <class G>
        requires std::is_constructible_v<E, G&&>
    Result(Failure<G>&& failure) : v_(std::in_place_index<1>, std::move(failure).error()) {}

    bool has_value() const noexcept { return v_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class U>
    T value_or(U&& fallback) const& {
        return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T value_or(U&& fallback) && {
        return has_value() ? std::move(*this).value() : static_cast<T>(std::forward<U>(fallback));
    }

    E& error() & { return std::get<1>(v_); }
    const E& error() const& { return std::get<1>(v_); }
    E&& error() && { return std::get<1>(std::move(v_)); }

private:
    std::variant<T, E> v_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    using value_type = void;
    using error_type = E;

    Result() = default;
    template <class G>
        requires std::is_constructible_v<E, const G&>
    Result(const Failure<G>& failure) : error_(failure.error()) {}
    template <class G>
        requires std::is_constructible_v<E, G&&>
    Result(Failure<G>&& failure) : error_(std::move(failure).error()) {}

    bool has_value() const noexcept { return !error_; }
    explicit operator bool() const noexcept { return has_value(); }
    void value() const {
        if (error_) throw std::bad_variant_access();
    }

    E& error() & { return error_.value(); }
    const E& error() const& { return error_.value(); }
    E&& error() && { return std::move(error_).value(); }

private:
    std::optional<E> error_;
};

}  // namespace platform
