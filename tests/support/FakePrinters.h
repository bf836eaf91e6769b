#pragma once
// A printer back end with a list of its own: a "PDF file" printer and a queue whose jobs
// are kept for the test to read, or no printer at all.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/controls/Printers.h"

namespace fake_printers {

struct Job {
  std::string Printer, Title, KeptFile;
  int Copies = 0;
  std::string Paper;
};

class Backend : public TPrinterBackend {
public:
  std::vector<TPrinterDevice> List;
  std::vector<Job> Jobs;
  bool Refuse = false;
  std::vector<TPrinterDevice> Devices() override { return List; }
  void Submit(const TPrinterDevice& Device, const std::string& PdfFile, const std::string& Title,
              int Copies, const TPaperSize& Paper) override {
    if (Refuse) throw EPrinter("The queue is stopped");
    // The printer's file goes away after the job; keep a copy to look at.
    std::string kept = PdfFile + ".kept.pdf";
    std::filesystem::copy_file(PdfFile, kept, std::filesystem::copy_options::overwrite_existing);
    Jobs.push_back(Job{Device.Name, Title, kept, Copies, Paper.Name});
  }
};

inline TPrinterDevice PdfFile() {
  TPrinterDevice d;
  d.Name = PdfFilePrinterName;
  d.ToFile = true;
  d.Papers = {TPaperSize{"A4", 210, 297}, TPaperSize{"A5", 148, 210}};
  return d;
}

// A queue printing on A4 with 5 mm margins at 600 dpi, the desktop's default.
inline TPrinterDevice Office() {
  TPrinterDevice d;
  d.Name = "Office";
  d.Default = true;
  d.Papers = {TPaperSize{"Letter", 215.9, 279.4, 5, 5, 5, 5}, TPaperSize{"A4", 210, 297, 5, 5, 5, 5}};
  d.DefaultPaper = 1;
  return d;
}

// Installs a back end for the printer objects made while it lives.
struct Installed {
  std::shared_ptr<Backend> B = std::make_shared<Backend>();
  explicit Installed(std::vector<TPrinterDevice> List) {
    B->List = std::move(List);
    SetPrinterBackend(B);
    delete SetPrinter(nullptr);
  }
  ~Installed() {
    delete SetPrinter(nullptr);
    SetPrinterBackend(nullptr);
  }
};

// Files of this process cannot grow beyond a few bytes while it lives, as on a full disk.
struct SmallDisk {
  rlimit Old{};
  void (*OldHandler)(int) = nullptr;
  explicit SmallDisk(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &Old);
    OldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small{Bytes, Old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallDisk() {
    setrlimit(RLIMIT_FSIZE, &Old);
    signal(SIGXFSZ, OldHandler);
  }
};

// What a command printed.
inline std::string Run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// The page count pdfinfo gives for a file, -1 when it cannot read it.
inline int PdfPages(const std::string& file) {
  std::istringstream lines(Run("pdfinfo '" + file + "' 2>&1"));
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("Pages:", 0) == 0) return std::atoi(line.substr(6).c_str());
  return -1;
}

// The first page's size of a PDF as pdfinfo gives it ("595.28 x 841.89 pts (A4)").
inline std::string PdfPageSize(const std::string& file) {
  std::istringstream lines(Run("pdfinfo '" + file + "' 2>&1"));
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("Page size:", 0) == 0) return line.substr(line.find_first_not_of(' ', 10));
  return "";
}

// The text of pages from..to of a PDF as pdftotext reads it.
inline std::string PdfText(const std::string& file, int from = 0, int to = 0) {
  std::string range = from > 0 ? " -f " + std::to_string(from) + " -l " + std::to_string(to) : "";
  return Run("pdftotext -layout" + range + " '" + file + "' - 2>&1");
}

// A greyscale picture pdftoppm wrote (binary PGM).
struct GrayPicture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  explicit GrayPicture(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    px.resize(size_t(w) * h);
    in.read(reinterpret_cast<char*>(px.data()), std::streamsize(px.size()));
  }
  // Whether the pixel at (x, y) is dark.
  bool Dark(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && px[size_t(y) * w + x] < 64; }
};

// Page `page` of a PDF rendered in grey at `dpi` by pdftoppm, written into `dir`.
inline GrayPicture RenderGray(const std::string& file, int page, int dpi, const std::string& dir) {
  const std::string root = dir + "/page-" + std::to_string(page);
  Run("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f " + std::to_string(page) + " -l " +
      std::to_string(page) + " '" + file + "' '" + root + "'");
  return GrayPicture(root + ".pgm");
}

// A scratch directory of the test's own.
inline std::string TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("vantrel-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace fake_printers
