// Printer (PDF) device contexts and enhanced metafiles.
#include <cairo-pdf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>

#include "platform/graphics/gdi/GdiInternal.h"

namespace win {
using namespace gdi;

namespace {
constexpr int kPrinterDpi = 600;
}

// Converts the sheet size and one margin, used on every side, from millimetres to 600-dpi device
// units. The printable area is the sheet less twice the margin. For example, an A4 width of 210 mm
// with a 10 mm margin gives a sheetWidth of lround(210/25.4*600) = 4961, an offset of 236 and a
// width of 4961 - 472 = 4489.
HDC CreatePdfDC(const std::string& fileName, double pageWidthMM, double pageHeightMM, double marginMM) {
  // Returns null for a size that is not positive, a negative margin, or margins that would leave
  // no printable space on the shorter side.
  if (pageWidthMM <= 0 || pageHeightMM <= 0 || marginMM < 0 || 2 * marginMM >= std::min(pageWidthMM, pageHeightMM))
    return nullptr;
  PrinterPage page;
  page.dpi = kPrinterDpi;
  page.sheetWidth = int(std::lround(pageWidthMM / 25.4 * kPrinterDpi));
  page.sheetHeight = int(std::lround(pageHeightMM / 25.4 * kPrinterDpi));
  page.offsetX = page.offsetY = int(std::lround(marginMM / 25.4 * kPrinterDpi));
  page.width = page.sheetWidth - 2 * page.offsetX;
  page.height = page.sheetHeight - 2 * page.offsetY;
  return CreatePdfDC(fileName, page);
}

namespace {
// A page fits when its dpi and printable size are positive and the printable rectangle, placed at
// its offsets, lies wholly inside the sheet.
bool PageFits(const PrinterPage& p) {
  return p.dpi > 0 && p.width > 0 && p.height > 0 && p.offsetX >= 0 && p.offsetY >= 0 &&
         p.offsetX + p.width <= p.sheetWidth && p.offsetY + p.height <= p.sheetHeight;
}

// Device coordinates of a printer DC cover the printable area only, from the origin, while the
// sheet size and offsets stay in page.
std::unique_ptr<DCObj> NewPrinterDC(const PrinterPage& page) {
  auto dc = std::make_unique<DCObj>();
  dc->type = DCType::Printer;
  dc->dpi = page.dpi;
  dc->page = page;
  InitDCState(*dc);
  dc->width = page.width;
  dc->height = page.height;
  dc->visible = Region(RECT{0, 0, page.width, page.height});
  return dc;
}

// This is the cairo stream callback, and closure is the PdfSink passed at surface creation. Any
// sink failure becomes a write error, which cairo records in the surface status.
cairo_status_t WritePdf(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<PdfSink*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
}  // namespace

PdfSink::~PdfSink() { Close(); }

// Bytes gather in pending and are written once 64 KiB have built up. After the first failure every
// call returns false and stores nothing.
bool PdfSink::Write(const unsigned char* data, unsigned int length) {
  constexpr std::size_t Block = 1 << 16;
  if (failed) return false;
  pending.append(reinterpret_cast<const char*>(data), length);
  if (pending.size() >= Block) Flush();
  return !failed;
}

// Retries after EINTR and moves past partial writes. A failed or zero-length write marks the sink
// failed. The buffer is cleared either way, so bytes not yet written are dropped.
void PdfSink::Flush() {
  const char* data = pending.data();
  std::size_t length = pending.size();
  while (length > 0 && !failed) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      break;
    }
    data += n;
    length -= std::size_t(n);
  }
  pending.clear();
}

// The descriptor is set to -1, so a second Close, such as the destructor's after EndDoc, only
// reports the stored result. The result is false if any write or the close failed.
bool PdfSink::Close() {
  if (fd >= 0) {
    Flush();
    if (close(fd) != 0) failed = true;
    fd = -1;
  }
  return !failed;
}

HDC CreatePdfDC(const std::string& fileName, const PrinterPage& page) {
  if (!PageFits(page)) return nullptr;
  // Written to the file in blocks as it is made, so that a failed write (a full disk) is seen.
  auto sink = std::make_unique<PdfSink>();
  // If anything below fails, returning destroys the sink, and its destructor closes this
  // descriptor.
  sink->fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (sink->fd < 0) return nullptr;
  // PDF sizes are in points, 72 per inch. At 600 dpi one device unit is 0.12 points, so a
  // 4961-unit sheet is about 595.3 points wide.
  double toPoints = 72.0 / page.dpi;
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(WritePdf, sink.get(), page.sheetWidth * toPoints,
                                                           page.sheetHeight * toPoints);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto dc = NewPrinterDC(page);
  // Moving the unique_ptr keeps the sink at the same address, which cairo holds as the WritePdf
  // closure for the life of the surface.
  dc->sink = std::move(sink);
  AttachSurface(*dc, s, POINT{page.offsetX, page.offsetY}, page.width, page.height);
  // The scale lets drawing use device units. The clip below keeps output inside the printable
  // rectangle at its place on the sheet.
  cairo_scale(dc->cr, toPoints, toPoints);
  cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_rectangle(dc->cr, page.offsetX, page.offsetY, page.width, page.height);
  cairo_clip(dc->cr);
  dc->clippedToVisible = true;
  return AddDC(std::move(dc));
}

// Same page checks and metrics as CreatePdfDC, but no file, sink or PDF surface is made here.
HDC CreatePrinterIC(const PrinterPage& page) {
  if (!PageFits(page)) return nullptr;
  return AddDC(NewPrinterDC(page));
}

PrinterPage GetPrinterPage(HDC hdc) {
  DCObj* dc = FindDC(hdc);
  // Unknown handles and non-printer DCs get an all-zero page.
  return dc && dc->type == DCType::Printer ? dc->page : PrinterPage{0, 0, 0, 0, 0, 0, 0};
}

int StartPage(HDC hdc) {
  DCObj* dc = FindDC(hdc);
  if (!dc || dc->type != DCType::Printer) return 0;
  // Only marks the page open, so that EndDoc knows it still has to end it.
  dc->pageOpen = true;
  return 1;
}

int EndPage(HDC hdc) {
  DCObj* dc = FindDC(hdc);
  if (!dc || dc->type != DCType::Printer || !dc->cr) return 0;
  // The pending stroke is flushed before cairo_show_page so that it lands on the page being ended.
  FlushStroke(*dc);
  cairo_show_page(dc->cr);
  dc->pageOpen = false;
  return 1;
}

// Order matters. First an open page is ended, then the context is destroyed and the surface
// finished, which sends the remaining PDF data through WritePdf. The sink is closed last. Both
// cairo's status and the sink's result decide the return value.
int EndDoc(HDC hdc) {
  DCObj* dc = FindDC(hdc);
  if (!dc || dc->type != DCType::Printer || !dc->surface) return 0;
  if (dc->pageOpen) EndPage(hdc);
  FlushStroke(*dc);
  cairo_destroy(dc->cr);
  dc->cr = nullptr;
  cairo_surface_finish(dc->surface);
  bool ok = cairo_surface_status(dc->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(dc->surface);
  dc->surface = nullptr;
  if (dc->sink && !dc->sink->Close()) ok = false;
  return ok ? 1 : 0;
}

// ---- metafiles ----

HDC CreateEnhMetaFile(HDC reference, const char*, const RECT* frame, const char*) {
  // frame is in hundredths of a millimetre, 2540 per inch, converted to pixels at the reference
  // DC's dpi, or 96 without one. For example, a frame 2540 wide at 96 dpi gives width 96.
  auto meta = std::make_unique<MetaFileObj>();
  int dpi = 96;
  if (DCObj* ref = FindDC(reference)) dpi = ref->dpi;
  meta->dpi = dpi;
  if (frame) {
    meta->width = int(std::lround((frame->right - frame->left) / 2540.0 * dpi));
    meta->height = int(std::lround((frame->bottom - frame->top) / 2540.0 * dpi));
  }
  auto dc = std::make_unique<DCObj>();
  dc->type = DCType::MetaFile;
  dc->dpi = dpi;
  // Without a frame, the recording DC spans 32767 units each way, and the real size is fixed when
  // the metafile is closed.
  int w = meta->width > 0 ? meta->width : 32767, h = meta->height > 0 ? meta->height : 32767;
  dc->width = w;
  dc->height = h;
  dc->visible = Region(RECT{0, 0, w, h});
  InitDCState(*dc);
  dc->meta = meta.get();
  // The object table owns the metafile while the DC keeps only a raw pointer to it. metaHandle is
  // the handle CloseEnhMetaFile returns.
  dc->metaHandle = AddObject(std::move(meta));
  return AddDC(std::move(dc));
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  DCObj* dc = FindDC(hdc);
  if (!dc || dc->type != DCType::MetaFile || !dc->meta) return nullptr;
  MetaFileObj* meta = dc->meta;
  if (meta->width <= 0 || meta->height <= 0) {
    // No frame given: the bounds of what was drawn, from the origin.
    int w = 0, h = 0;
    meta->ops.Bounds(w, h);
    // Each size is at least 1, so an empty metafile becomes 1×1 and playback's division by width
    // and height stays meaningful.
    meta->width = std::max(1, w);
    meta->height = std::max(1, h);
  }
  HGDIOBJ handle = dc->metaHandle;
  dc->meta = nullptr;
  // The recording DC goes away, but the metafile object stays, reachable through the returned
  // handle.
  RemoveDC(hdc);
  return reinterpret_cast<HENHMETAFILE>(handle);
}

namespace {
MetaFileObj* FindMeta(HENHMETAFILE emf) {
  return Find<MetaFileObj>(reinterpret_cast<HGDIOBJ>(emf), ObjKind::MetaFile);
}
}  // namespace

const std::vector<DrawOp>* EnhMetaFileOps(HENHMETAFILE emf) {
  MetaFileObj* m = FindMeta(emf);
  if (!m) return nullptr;
  // expanded is rebuilt on every call, so the returned pointer refers to the metafile's own vector
  // until the next call or its deletion.
  m->expanded = m->ops.All();
  return &m->expanded;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE emf) {
  // Checking the kind first means only metafile handles are deleted through this call.
  if (!FindMeta(emf)) return FALSE;
  return DeleteObject(reinterpret_cast<HGDIOBJ>(emf));
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE emf, const char*) {
  MetaFileObj* m = FindMeta(emf);
  if (!m) return nullptr;
  auto copy = std::make_unique<MetaFileObj>();
  copy->ops = m->ops;
  copy->width = m->width;
  copy->height = m->height;
  copy->dpi = m->dpi;
  // The copy is a new object with its own handle, taking the ops, size and dpi.
  return reinterpret_cast<HENHMETAFILE>(AddObject(std::move(copy)));
}

UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* out) {
  MetaFileObj* m = FindMeta(emf);
  if (!m) return 0;
  // A null buffer asks for the needed size, and a buffer that is too small gets 0.
  if (!out) return sizeof(ENHMETAHEADER);
  if (size < sizeof(ENHMETAHEADER)) return 0;
  // rclBounds is inclusive, hence the -1. rclFrame converts back to hundredths of a millimetre, so
  // width 96 at 96 dpi gives 2540.
  out->rclBounds = RECT{0, 0, m->width - 1, m->height - 1};
  out->rclFrame = RECT{0, 0, LONG(std::lround(m->width * 2540.0 / m->dpi)), LONG(std::lround(m->height * 2540.0 / m->dpi))};
  out->nRecords = DWORD(m->ops.Size());
  out->szlDevice = SIZE{1920, 1080};
  // Millimetres come from the fixed device size at the metafile's dpi, so 1920 at 96 dpi gives
  // 508.
  out->szlMillimeters = SIZE{LONG(std::lround(1920 * 25.4 / m->dpi)), LONG(std::lround(1080 * 25.4 / m->dpi))};
  return sizeof(ENHMETAHEADER);
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE emf, const RECT* r) {
  DCObj* dc = FindDC(hdc);
  MetaFileObj* m = FindMeta(emf);
  if (!dc || !m || !r) return FALSE;
  RECT d = ToDeviceRect(*dc, *r);
  // Recorded x maps to d.left + x·sx, where sx is the target width over the recorded width. A
  // 100-wide metafile played into device x 50..250 has sx = 2, so recorded x 10 lands at 70.
  double sx = double(d.right - d.left) / std::max(1, m->width);
  double sy = double(d.bottom - d.top) / std::max(1, m->height);
  auto mx = [&](LONG x) { return LONG(std::lround(d.left + x * sx)); };
  auto my = [&](LONG y) { return LONG(std::lround(d.top + y * sy)); };
  auto mr = [&](const RECT& rc) { return RECT{mx(rc.left), my(rc.top), mx(rc.right), my(rc.bottom)}; };
  auto scale = [&](int v, double s) { return int(std::lround(v * s)); };
  // A metafile played into itself grows while it plays: it plays what it held before.
  const std::size_t count = m->ops.Size();
  // One operation at a time, each read into the same one, which keeps its buffers.
  DrawOp op;
  for (std::size_t i = 0; i < count; ++i) {
    m->ops.Get(i, op);
    // Every operation is redirected to the target DC and its window, whichever DC recorded it.
    op.dc = hdc;
    op.window = dc->hwnd;
    op.rect = mr(op.rect);
    for (POINT& p : op.points) p = POINT{mx(p.x), my(p.y)};
    if (op.clipped) op.clip = mr(op.clip);
    // Clip regions were kept in the recorder's device units: they scale with the picture and
    // stay inside the target's own clip.
    Region clip;
    bool has = false;
    if (op.hasClipRegion) {
      if (op.clipRects.size() == 1) clip = Region(mr(op.clipRects[0]));
      else
        for (const RECT& rc : op.clipRects) clip = clip.Unite(Region(mr(rc)));
      has = true;
    }
    if (dc->st.clip) {
      clip = has ? clip.Intersect(*dc->st.clip) : *dc->st.clip;
      has = true;
    }
    op.hasClipRegion = has;
    // The combined clip is stored back as rectangles. No recorded clip and no target clip leaves
    // the operation unclipped.
    if (has) op.clipRects = clip.Rects();
    else op.clipRects.clear();
    if (op.kind == DrawKind::Text) {
      // A height that rounds to 0 becomes -1, because ResolveFont treats lfHeight 0 as its 12-unit
      // default size.
      op.font.lfHeight = scale(op.font.lfHeight, sy);
      if (op.font.lfHeight == 0) op.font.lfHeight = -1;
      op.font.lfWidth = scale(op.font.lfWidth, sx);
      op.charExtra = scale(op.charExtra, sx);
      for (int& v : op.dx) v = scale(v, sx);
    }
    // Geometric pens scale by the mean of the two factors but never go below 1. Cosmetic pen
    // widths are left as they were.
    if (op.penGeometric) op.penWidth = std::max(1, scale(op.penWidth, (sx + sy) / 2));
    op.ellipseW = scale(op.ellipseW, sx);
    op.ellipseH = scale(op.ellipseH, sy);
    Emit(*dc, op);
  }
  return TRUE;
}

}  // namespace win
