#pragma once
// The detail that follows a command's failure text in its message box. The helpers describe
// their failures in English for the developer; the user reads Chinese, so those kinds get a
// Chinese detail of their own, while the spreadsheet's refusals keep their (Chinese) text.
#include <exception>
#include <string>

namespace yxsd {

std::string failure_detail(const std::exception& failure);

}  // namespace yxsd
