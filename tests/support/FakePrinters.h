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
#include "tests/support/PdfFiles.h"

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

// The PDF readers, as the tests of this back end have always named them.
using pdf_files::GrayPicture;
using pdf_files::PdfPages;
using pdf_files::PdfPageSize;
using pdf_files::PdfText;
using pdf_files::RenderGray;
using pdf_files::Run;
using pdf_files::TempDir;

}  // namespace fake_printers
