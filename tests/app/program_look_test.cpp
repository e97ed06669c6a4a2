// The windows and the workbook name the Song font "宋体": the font aliases that scripts/install-deps
// installs for fontconfig give it and the other names of the Windows Song fonts Noto Serif CJK SC,
// in the windows as in a spreadsheet program.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "qt_test_support.h"

namespace yxsd {
namespace {

TEST(program_look, song_fonts_are_drawn_in_noto_serif_cjk) {
  testing::ensure_application();
  for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"}) {
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(name))).family().toStdString(), "Noto Serif CJK SC")
        << name << ": is the alias of scripts/install-deps installed?";
  }
}

}  // namespace
}  // namespace yxsd
