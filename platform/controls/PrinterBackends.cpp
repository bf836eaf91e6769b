// The desktop's printers: the "PDF file" printer and the CUPS destinations.
#include <cups/cups.h>
#include <dlfcn.h>

#include "platform/controls/Printers.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The CUPS client library is loaded when a printer is first asked for: a run that never
// prints does not load it, nor the network, security and desktop-bus libraries it needs.
#define VANTREL_CUPS_CALLS(X)                                                                                  \
  X(cupsCopyDestInfo) X(cupsFreeDestInfo) X(pwgMediaForSize) X(cupsLocalizeDestMedia) X(cupsGetDestMediaCount) \
  X(cupsGetDestMediaByIndex) X(cupsFindDestDefault) X(ippGetString) X(cupsGetDestMediaByName)                  \
  X(cupsGetDestMediaDefault) X(cupsGetDests2) X(cupsFreeDests) X(cupsAddOption) X(cupsPrintFile2)              \
  X(cupsFreeOptions) X(cupsLastErrorString)

struct TCupsLibrary {
#define VANTREL_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  VANTREL_CUPS_CALLS(VANTREL_CUPS_POINTER)
#undef VANTREL_CUPS_POINTER
  std::string Failure;  // why the library is not there; empty once loaded
};

constexpr const char* CupsLibraryName = "libcups.so.2";

TCupsLibrary LoadCups() {
  TCupsLibrary lib;
  // Kept for the life of the process.
  void* handle = dlopen(CupsLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    lib.Failure = why ? why : CupsLibraryName;
    return lib;
  }
#define VANTREL_CUPS_RESOLVE(name)                                                      \
  lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, #name));                \
  if (!lib.name && lib.Failure.empty()) lib.Failure = std::string(CupsLibraryName) + " has no " #name;
  VANTREL_CUPS_CALLS(VANTREL_CUPS_RESOLVE)
#undef VANTREL_CUPS_RESOLVE
  return lib;
}

const TCupsLibrary& Cups() {
  static const TCupsLibrary lib = LoadCups();
  return lib;
}

TPaperSize A4() { return TPaperSize{"A4", 210, 297}; }

// Papers of a destination from what the server says of its media; A4 when it says nothing.
// Papers go by their common names ("A4", "Letter") where the size has one, and each is
// listed once.
void ReadMedia(const TCupsLibrary& cups, cups_dest_t* dest, TPrinterDevice& d) {
  cups_dinfo_t* info = cups.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  if (!info) {
    d.Papers.push_back(A4());
    return;
  }
  auto paper = [&](cups_size_t size) {
    TPaperSize p;
    p.Media = size.media;
    if (pwg_media_t* known = cups.pwgMediaForSize(size.width, size.length)) {
      if (known->ppd) p.Name = known->ppd;
      if (known->pwg) p.Media = known->pwg;
    }
    if (p.Name.empty()) {
      const char* shown = cups.cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
      p.Name = shown && *shown ? shown : size.media;
    }
    p.WidthMM = size.width / 100.0;
    p.HeightMM = size.length / 100.0;
    p.LeftMM = size.left / 100.0;
    p.TopMM = size.top / 100.0;
    p.RightMM = size.right / 100.0;
    p.BottomMM = size.bottom / 100.0;
    return p;
  };
  auto indexOf = [&](const std::string& name) {
    for (size_t i = 0; i < d.Papers.size(); ++i)
      if (d.Papers[i].Name == name) return int(i);
    return -1;
  };
  int count = cups.cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count; ++i) {
    cups_size_t size;
    if (cups.cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
        size.width > 0 && size.length > 0) {
      TPaperSize p = paper(size);
      if (indexOf(p.Name) < 0) d.Papers.push_back(std::move(p));
    }
  }
  // The queue's own default ("media-default"), which the library's default lookup can miss
  // for a queue whose papers have no margins; the library's choice only without one.
  cups_size_t def;
  bool haveDefault = false;
  if (ipp_attribute_t* media = cups.cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
    if (const char* name = cups.ippGetString(media, 0, nullptr))
      haveDefault = cups.cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &def);
  if (!haveDefault) haveDefault = cups.cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &def);
  if (haveDefault && def.width > 0 && def.length > 0) {
    TPaperSize p = paper(def);
    d.DefaultPaper = indexOf(p.Name);
    if (d.DefaultPaper < 0) {
      d.Papers.insert(d.Papers.begin(), p);
      d.DefaultPaper = 0;
    }
  }
  if (d.Papers.empty()) d.Papers.push_back(A4());
  if (d.DefaultPaper < 0) d.DefaultPaper = 0;
  cups.cupsFreeDestInfo(info);
}

class TCupsBackend : public TPrinterBackend {
public:
  std::vector<TPrinterDevice> Devices() override {
    std::vector<TPrinterDevice> out;
    const TCupsLibrary& cups = Cups();
    // Without the printing system there are no queues.
    if (!cups.Failure.empty()) return out;
    cups_dest_t* dests = nullptr;
    int n = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
      cups_dest_t* dest = &dests[i];
      if (dest->instance) continue;  // instances are settings of a queue listed once
      TPrinterDevice d;
      d.Name = dest->name;
      d.Default = dest->is_default != 0;
      ReadMedia(cups, dest, d);
      out.push_back(std::move(d));
    }
    cups.cupsFreeDests(n, dests);
    return out;
  }

  void Submit(const TPrinterDevice& Device, const std::string& PdfFile, const std::string& Title,
              int Copies, const TPaperSize& Paper) override {
    const TCupsLibrary& cups = Cups();
    if (!cups.Failure.empty())
      throw EPrinter(Format("The printer '%s' did not take the job: the printing system could not be loaded (%s)",
                            Device.Name.c_str(), cups.Failure.c_str()));
    cups_option_t* options = nullptr;
    int count = cups.cupsAddOption("copies", std::to_string(std::max(1, Copies)).c_str(), 0, &options);
    // The job goes out on the paper its pages were laid out for, not on the server's own default.
    if (!Paper.Media.empty()) count = cups.cupsAddOption("media", Paper.Media.c_str(), count, &options);
    int job = cups.cupsPrintFile2(CUPS_HTTP_DEFAULT, Device.Name.c_str(), PdfFile.c_str(),
                             Title.empty() ? "Vantrel" : Title.c_str(), count, options);
    cups.cupsFreeOptions(count, options);
    if (job <= 0)
      throw EPrinter(Format("The printer '%s' did not take the job: %s", Device.Name.c_str(), cups.cupsLastErrorString()));
  }
};

// "PDF file", then the CUPS destinations.
class TSystemBackend : public TPrinterBackend {
public:
  std::vector<TPrinterDevice> Devices() override {
    TPrinterDevice file;
    file.Name = PdfFilePrinterName;
    file.ToFile = true;
    file.Papers = {A4(), TPaperSize{"A3", 297, 420}, TPaperSize{"A5", 148, 210},
                   TPaperSize{"Letter", 215.9, 279.4}, TPaperSize{"Legal", 215.9, 355.6}};
    std::vector<TPrinterDevice> out{file};
    bool anyDefault = false;
    for (TPrinterDevice& d : FCups.Devices()) {
      anyDefault = anyDefault || d.Default;
      out.push_back(std::move(d));
    }
    // Without a default queue the PDF printer is the default.
    out[0].Default = !anyDefault;
    return out;
  }

  void Submit(const TPrinterDevice& Device, const std::string& PdfFile, const std::string& Title,
              int Copies, const TPaperSize& Paper) override {
    FCups.Submit(Device, PdfFile, Title, Copies, Paper);
  }

private:
  TCupsBackend FCups;
};

}  // namespace

std::shared_ptr<TPrinterBackend> SystemPrinterBackend() {
  static auto backend = std::make_shared<TSystemBackend>();
  return backend;
}

std::shared_ptr<TPrinterBackend> CupsPrinterBackend() {
  static auto backend = std::make_shared<TCupsBackend>();
  return backend;
}
