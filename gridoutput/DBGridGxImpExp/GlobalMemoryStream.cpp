// The stream over a global memory block.
#include "gridoutput/DBGridGxImpExp/GlobalMemoryStream.h"

#include <algorithm>
#include <cstring>

#include "platform/desktop/WinKernel.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

// The block is made at size 0 and moveable, so Grow resizes it with GlobalReAlloc under the same
// handle.
TGlobalMemoryStream::TGlobalMemoryStream() : FBlock(win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_DDESHARE, 0)) {
  if (!FBlock) throw Exception("Out of memory");
}

TGlobalMemoryStream::~TGlobalMemoryStream() {
  if (FBlock) win::GlobalFree(FBlock);
}

void TGlobalMemoryStream::Grow(std::int64_t Count) {
  if (!FBlock) throw Exception("Out of memory");
  // The block never shrinks here; GMEM_ZEROINIT zeroes the bytes added past the old size.
  if (Count <= FSize) return;
  if (!win::GlobalReAlloc(FBlock, static_cast<win::SIZE_T>(Count), win::GMEM_ZEROINIT))
    throw Exception("Out of memory");
  FSize = Count;
}

std::int64_t TGlobalMemoryStream::Read(void* Buffer, std::int64_t Count) {
  // Reads stop at FSize: at the end, or once the block is handed over, nothing is read and nothing
  // is locked.
  const std::int64_t Available = std::min(Count, FSize - FPosition);
  if (!FBlock || Available <= 0) return 0;
  const char* Bytes = static_cast<const char*>(win::GlobalLock(FBlock));
  auto Unlock = AtScopeExit([this] { win::GlobalUnlock(FBlock); });
  std::memcpy(Buffer, Bytes + FPosition, static_cast<std::size_t>(Available));
  FPosition += Available;
  return Available;
}

std::int64_t TGlobalMemoryStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  // Seek keeps the position within 0..FSize, so a write extends the block from its end and never
  // leaves a gap.
  Grow(FPosition + Count);
  char* Bytes = static_cast<char*>(win::GlobalLock(FBlock));
  auto Unlock = AtScopeExit([this] { win::GlobalUnlock(FBlock); });
  std::memcpy(Bytes + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition += Count;
  return Count;
}

std::int64_t TGlobalMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  const std::int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FSize;
  // Seeking past the end stops at FSize; only Write and SetSize enlarge the block.
  FPosition = std::clamp<std::int64_t>(Base + Offset, 0, FSize);
  return FPosition;
}

void TGlobalMemoryStream::SetSize(std::int64_t NewSize) {
  NewSize = std::max<std::int64_t>(NewSize, 0);
  if (NewSize > FSize) {
    Grow(NewSize);
  } else if (FBlock) {
    win::GlobalReAlloc(FBlock, static_cast<win::SIZE_T>(NewSize), 0);
    FSize = NewSize;
  }
  FPosition = std::min(FPosition, FSize);
}

win::HGLOBAL TGlobalMemoryStream::Release(std::size_t ZeroBytes) {
  const std::int64_t Written = FSize;
  // Example: 100 bytes written and ZeroBytes 1 give a 101-byte block whose last byte is zero,
  // while Size still reports 100.
  Grow(FSize + static_cast<std::int64_t>(ZeroBytes));
  FSize = Written;
  FPosition = 0;
  // With FBlock null, Grow raises on any later write and the destructor frees nothing.
  return std::exchange(FBlock, nullptr);
}
