/*
 * Turns an exception into message text by testing its dynamic type from top to bottom; the first
 * match wins, so a derived kind must be tested before its base.
 */
#include "tables/failure_detail.h"

#include <new>

#include "platform/failures.h"

namespace yxsd {

std::string failure_detail(const std::exception& failure) {
  if (dynamic_cast<const automation_error*>(&failure)) return failure.what();
  if (dynamic_cast<const arithmetic_error*>(&failure)) return "数值计算出错（除数为零或结果无效）";
  if (dynamic_cast<const index_error*>(&failure)) return "数据超出表格范围";
  if (dynamic_cast<const conversion_error*>(&failure)) return "数字格式有误";
  if (dynamic_cast<const file_error*>(&failure)) return "文件无法建立或写入";
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return "内存不足";
  return "未知错误";
}

}  // namespace yxsd
