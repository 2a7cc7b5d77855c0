// An allocator whose containers leave new elements of trivial types unwritten:
// a buffer that a decoder or a file read fills at once is not first cleared,
// a pass over its memory that costs as much as the decoding.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace quibra {

template <typename T>
class UnfilledAllocator : public std::allocator<T> {
 public:
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <typename U>
  UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

  // resize(n) and vector(n): default-initialised, which for a number is
  // nothing written; every other construction as the standard allocator.
  template <typename U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    std::construct_at(at, std::forward<Args>(args)...);
  }
};

}  // namespace quibra
