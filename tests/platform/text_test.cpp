// Small text operations: how a message quotes a text.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/repeated_text.h"

namespace yxsd {
namespace {

using testing::repeated;

// A 50 MB route title came back whole in a message box.
TEST(quoted_head, quotes_at_most_the_first_forty_characters) {
  struct row {
    const char* name;
    std::string text;
    std::string quoted;
  };
  const std::vector<row> rows = {
      {"empty", "", "\"\""},
      {"short", "R&D试验路", "\"R&D试验路\""},
      {"forty characters", repeated("路", 40), "\"" + repeated("路", 40) + "\""},
      {"forty-one characters", repeated("路", 41), "\"" + repeated("路", 40) + "……\""},
      {"an invalid byte counts as one", "\xff" + repeated("x", 40), "\"\xff" + repeated("x", 39) + "……\""},
      {"very long", std::string(50'000'000, 'y'), "\"" + std::string(40, 'y') + "……\""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(quoted_head(r.text), r.quoted);
  }
}

}  // namespace
}  // namespace yxsd
