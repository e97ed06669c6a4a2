#pragma once
// A property value the spreadsheet program would refuse, refused at the call in the words the
// user reads.
#include <cmath>
#include <string>

#include "platform/failures.h"
#include "platform/number_text.h"

namespace yxsd {

[[noreturn]] inline void refuse_property(const char* property, double value) {
  throw automation_error(std::string("表格属性 ") + property + " 不能设为 " +
                         (std::isfinite(value) ? format_general(value) : "非有限数"));
}

}  // namespace yxsd
