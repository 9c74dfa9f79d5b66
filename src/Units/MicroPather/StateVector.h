#pragma once
// The growable array behind the solver's work lists and open heap. It keeps
// its buffer between searches, so a search that needs no more room than an
// earlier one allocates nothing.

#include <algorithm>
#include <memory>

namespace micropather {

// Holds plain values only: growing copies them into a new buffer.
template <typename T>
class StateVector {
 public:
  unsigned Size() const { return size; }
  bool Empty() const { return size == 0; }
  // Forgets the contents and keeps the room.
  void Clear() { size = 0; }

  void PushBack(T value) {
    if (size == capacity) Grow(size + 1);
    buffer[size++] = value;
  }
  void PopBack() { --size; }
  // Makes room for n values; values beyond the old size are unspecified.
  void Resize(unsigned n) {
    if (n > capacity) Grow(n);
    size = n;
  }

  T& operator[](unsigned i) { return buffer[i]; }
  const T& operator[](unsigned i) const { return buffer[i]; }
  T& Back() { return buffer[size - 1]; }
  T* Data() { return buffer.get(); }
  const T* Data() const { return buffer.get(); }

 private:
  // Grows by half again, and a little more, so that pushing one value at a
  // time does not copy the buffer on every push.
  void Grow(unsigned n) {
    unsigned newCapacity = n * 3 / 2 + 16;
    std::unique_ptr<T[]> fresh = std::make_unique<T[]>(newCapacity);
    std::copy(buffer.get(), buffer.get() + size, fresh.get());
    buffer = std::move(fresh);
    capacity = newCapacity;
  }

  unsigned capacity = 0;
  unsigned size = 0;
  std::unique_ptr<T[]> buffer;
};

}  // namespace micropather
