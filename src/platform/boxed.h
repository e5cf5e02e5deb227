// An optional value kept apart from its owner, on the heap: the components few scene objects
// carry (widgets, canvases, cameras, captions, sprites). An object that lacks them stays small,
// so walking, copying or making again thousands of objects (the slices of a run) touches a
// few cache lines each rather than a kilobyte.
//
// Reads and writes as std::optional does: empty or holding one T, copied by value (a copy holds
// its own T), assignment of a value into a full box assigns into the T it holds. A box moved
// from is empty.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tv {

template <class T> class Boxed {
  public:
    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(const Boxed& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    ~Boxed() = default;

    Boxed& operator=(const Boxed& other) {
        if (!other)
            value_.reset();
        else if (value_)
            *value_ = *other;
        else
            value_ = std::make_unique<T>(*other);
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    Boxed& operator=(std::nullopt_t) {
        value_.reset();
        return *this;
    }
    template <class U = T>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Boxed> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
             std::is_constructible_v<T, U>) Boxed&
    operator=(U&& value) {
        if (value_)
            *value_ = std::forward<U>(value);
        else
            value_ = std::make_unique<T>(std::forward<U>(value));
        return *this;
    }

    template <class... Args> T& emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    T& value() {
        if (!value_) throw std::bad_optional_access();
        return *value_;
    }
    const T& value() const {
        if (!value_) throw std::bad_optional_access();
        return *value_;
    }

  private:
    std::unique_ptr<T> value_;
};

} // namespace tv
