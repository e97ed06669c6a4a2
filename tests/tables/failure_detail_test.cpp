// The Chinese detail after a failure text, per failure kind.
#include "tables/failure_detail.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/failures.h"

namespace yxsd {
namespace {

TEST(failure_detail, english_descriptions_become_chinese_and_the_spreadsheet_keeps_its_own) {
  // The table and speed-file messages showed English texts such as "division by zero".
  struct row {
    const char* name;
    std::function<void()> fail;
    const char* detail;
  };
  const std::vector<row> rows = {
      {"spreadsheet refusal", [] { throw automation_error("工作表名称无效：\"\""); }, "工作表名称无效：\"\""},
      {"missing member", [] { throw missing_member_error("缺少成员"); }, "缺少成员"},
      {"arithmetic", [] { throw arithmetic_error("division by zero"); }, "数值计算出错（除数为零或结果无效）"},
      {"index", [] { throw index_error("index 1001 outside 1..1000"); }, "数据超出表格范围"},
      {"conversion", [] { throw conversion_error("not a number"); }, "数字格式有误"},
      {"file", [] { throw file_error("cannot create the folder /x"); }, "文件无法建立或写入"},
      {"memory", [] { throw std::bad_alloc(); }, "内存不足"},
      {"anything else", [] { throw std::out_of_range("vector"); }, "未知错误"},
  };
  for (const row& r : rows) {
    try {
      r.fail();
      ADD_FAILURE() << r.name << " did not throw";
    } catch (const std::exception& e) {
      EXPECT_EQ(failure_detail(e), r.detail) << r.name;
    }
  }
}

}  // namespace
}  // namespace yxsd
