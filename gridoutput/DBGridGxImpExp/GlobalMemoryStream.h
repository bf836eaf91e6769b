#pragma once
// A stream over a global memory block: what is written goes straight into the block, which
// the clipboard can then take as it is, without a copy of the bytes.
#include "platform/desktop/WinKernel.h"
#include "platform/rtl/Streams.h"

class TGlobalMemoryStream : public TStream {
  VANTREL_CLASS(TGlobalMemoryStream, TStream)
public:
  // An empty moveable block; raises "Out of memory" when none can be had.
  TGlobalMemoryStream();
  // Frees the block unless it was handed over.
  ~TGlobalMemoryStream() override;
  TGlobalMemoryStream(const TGlobalMemoryStream&) = delete;
  TGlobalMemoryStream& operator=(const TGlobalMemoryStream&) = delete;

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  // Raises "Out of memory" when the block cannot grow.
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FSize; }
  void SetSize(std::int64_t NewSize) override;

  // Hands over the block holding the bytes written and ZeroBytes zero bytes after them;
  // the stream is left without one and takes no more writes.
  win::HGLOBAL Release(std::size_t ZeroBytes);

private:
  // Makes the block hold at least Count bytes (new ones zero).
  void Grow(std::int64_t Count);

  win::HGLOBAL FBlock = nullptr;
  std::int64_t FSize = 0;
  std::int64_t FPosition = 0;
};
