#pragma once
// LibreOffice without its GUI stands for the spreadsheet program a user opens the workbooks with:
// its exports write the cells as shown and print the sheets. Tests skip where it is missing.
#include <optional>
#include <string>

#include "support/python_with.h"

namespace yxsd::testing {

// What a test says when it skips for want of LibreOffice.
inline constexpr const char* office_missing =
    "LibreOffice is not installed (scripts/install-deps installs libreoffice-calc-nogui)";

// The command that starts LibreOffice ("soffice" or "libreoffice" on the PATH), nothing when
// neither is there. Probed once.
std::optional<std::string> office_program();

// The export filters: every sheet as CSV (UTF-8, one file "<name>-<sheet>.csv" per sheet) with
// the cells as shown, and the print of every sheet as one PDF.
inline constexpr const char* csv_of_every_sheet_as_shown =
    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1";
inline constexpr const char* pdf_as_printed = "pdf:calc_pdf_Export";

// Converts `file` with the export filter into `folder`. LibreOffice keeps its profile in `folder`
// too, so that tests running at once do not share one, and is stopped after a few minutes.
command_result office_convert(const std::string& file, const std::string& filter, const std::string& folder);

}  // namespace yxsd::testing
