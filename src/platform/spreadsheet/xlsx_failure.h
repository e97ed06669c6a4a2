#pragma once
// Why libxlsxwriter could not write a file, in the words the user reads; the library's own
// texts are English.
#include <xlsxwriter.h>

#include <string>

namespace yxsd {

std::string xlsx_failure_reason(lxw_error error);

}  // namespace yxsd
