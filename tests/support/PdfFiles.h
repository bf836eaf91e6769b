#pragma once
// What tests read of the PDF files a printer wrote: their page count, page size and text
// through pdfinfo and pdftotext, and their pages as grey pictures through pdftoppm.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_files {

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

}  // namespace pdf_files
