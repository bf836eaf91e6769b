#pragma once
// Global memory blocks, shared by the clipboard.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/desktop/internal/State.h"

namespace win::detail {

// A block's bytes. The room behind them grows by doubling and is moved by the allocator
// (large blocks are remapped, not copied), so a block filled piece by piece through
// GlobalReAlloc is neither copied again nor cleared beyond what it holds.
class BlockBytes {
public:
  BlockBytes() = default;
  BlockBytes(BlockBytes&& Other) noexcept
      : FData(std::exchange(Other.FData, nullptr)), FSize(std::exchange(Other.FSize, 0)),
        FRoom(std::exchange(Other.FRoom, 0)) {}
  BlockBytes& operator=(BlockBytes&& Other) noexcept {
    std::swap(FData, Other.FData);
    std::swap(FSize, Other.FSize);
    std::swap(FRoom, Other.FRoom);
    return *this;
  }
  BlockBytes(const BlockBytes&) = delete;
  BlockBytes& operator=(const BlockBytes&) = delete;
  ~BlockBytes() { std::free(FData); }
  char* data() { return FData; }
  const char* data() const { return FData; }
  std::size_t size() const { return FSize; }
  char& operator[](std::size_t I) { return FData[I]; }
  // Count bytes, those added zero; false (the bytes as they were) when memory runs out.
  bool resize(std::size_t Count) {
    if (Count > FRoom) {
      const std::size_t Room = FData ? std::max(Count, FRoom * 2) : std::max<std::size_t>(Count, 1);
      // A first block comes cleared from the allocator: fresh pages need no clearing.
      char* Moved = static_cast<char*>(FData ? std::realloc(FData, Room) : std::calloc(Room, 1));
      if (!Moved) return false;
      FData = Moved;
      if (FRoom && Count > FSize) std::memset(FData + FSize, 0, Count - FSize);
      FRoom = Room;
    } else if (Count > FSize) {
      std::memset(FData + FSize, 0, Count - FSize);
    }
    FSize = Count;
    return true;
  }

private:
  char* FData = nullptr;
  std::size_t FSize = 0;
  std::size_t FRoom = 0;
};

struct Block {
  BlockBytes Data;  // Size bytes and a terminating zero
  std::size_t Size = 0;
  UINT Flags = 0;
  int Locks = 0;
  bool ClipboardOwned = false;
};

std::map<HGLOBAL, Block>& Blocks();
Block* FindBlock(HGLOBAL h);
// A new moveable block holding a copy of data.
HGLOBAL AllocBlock(const void* data, std::size_t size);

}  // namespace win::detail
