#pragma once
// Where tests leave the pictures and documents made for people to look at: the build
// tree's tests/pictures directory, whatever directory a test is started in.
#include <filesystem>
#include <string>

inline std::string TestPicturePath(const std::string& Name) {
  std::filesystem::create_directories(VANTREL_TEST_PICTURES_DIR);
  return std::string(VANTREL_TEST_PICTURES_DIR) + "/" + Name;
}
