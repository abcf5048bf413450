#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace ktv {

// A growable array stored in fixed-size blocks. Elements never move once pushed, so pointers to
// them stay valid, and growth never copies the whole array (no doubling spike in peak memory,
// which matters for sceneries of a million segments). A new block is raw memory, constructed
// element by element as pushed, so it costs no pass of its own over that memory.
template <typename T, std::size_t kBlockBits = 12>
class ChunkedVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "elements are kept in raw blocks and never destroyed one by one");

 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

  ChunkedVector() = default;
  ChunkedVector(ChunkedVector&&) noexcept = default;
  ChunkedVector& operator=(ChunkedVector&&) noexcept = default;
  ChunkedVector(const ChunkedVector&) = delete;
  ChunkedVector& operator=(const ChunkedVector&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t i) {
    return *std::launder(reinterpret_cast<T*>(&blocks_[i >> kBlockBits][i & (kBlockSize - 1)]));
  }
  const T& operator[](std::size_t i) const {
    return *std::launder(
        reinterpret_cast<const T*>(&blocks_[i >> kBlockBits][i & (kBlockSize - 1)]));
  }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  T& push_back(T value) {
    if ((size_ >> kBlockBits) == blocks_.size()) {
      blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(kBlockSize));
    }
    Cell& cell = blocks_[size_ >> kBlockBits][size_ & (kBlockSize - 1)];
    T& element = *std::construct_at(reinterpret_cast<T*>(&cell), std::move(value));
    ++size_;
    return element;
  }

  // Drops the elements from `newSize` on and frees the blocks no longer needed.
  void truncate(std::size_t newSize) {
    if (newSize >= size_) return;
    size_ = newSize;
    blocks_.resize((size_ + kBlockSize - 1) >> kBlockBits);
    blocks_.shrink_to_fit();
  }

  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    size_ = 0;
  }

  // Bytes held by the blocks, for memory measurements.
  std::size_t capacityBytes() const {
    return blocks_.size() * kBlockSize * sizeof(T) + blocks_.capacity() * sizeof(void*);
  }

 private:
  struct alignas(T) Cell {
    std::byte bytes[sizeof(T)];
  };
  std::vector<std::unique_ptr<Cell[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace ktv
