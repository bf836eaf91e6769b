// A letter with a combining mark is one cluster: measured as the letter alone and drawn
// with the mark over it, the mark coming from whichever face has it.
#include <string>
#include <vector>

#include "tests/platform/graphics/gdi/GdiFixture.h"

using namespace gx;

namespace {

TEST(CombiningMark, DrawsTheMarkOverTheLetterAtTheLettersWidth) {
  struct Case {
    const char* face;
    std::string marked, letter;
  };
  // The second face's own letter takes a mark only the Latin face has.
  const Case cases[] = {{"MS Sans Serif", "e\u0301", "e"}, {"宋体", "中\u20D7", "中"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    std::vector<std::uint32_t> drawn[2];
    int widths[2] = {};
    for (int k = 0; k < 2; ++k) {
      const std::string& s = k == 0 ? c.marked : c.letter;
      MemDC m(40, 30);
      m.UseFont(c.face, -16);
      SIZE sz{};
      GetTextExtentPoint32(m.Dc, s.c_str(), int(s.size()), &sz);
      widths[k] = sz.cx;
      TextOut(m.Dc, 4, 4, s.c_str(), int(s.size()));
      drawn[k] = m.Pixels();
    }
    EXPECT_EQ(widths[0], widths[1]);
    int differ = 0;
    for (size_t i = 0; i < drawn[0].size(); ++i) differ += drawn[0][i] != drawn[1][i];
    EXPECT_GT(differ, 4) << "the mark is drawn";
  }
}

}  // namespace
