/*
 * Turns a libxlsxwriter error code into a short Chinese reason, which file_workbook::fail puts in
 * parentheses after the file path; the texts are therefore fragments without a closing full stop.
 */
#include "platform/spreadsheet/xlsx_failure.h"

namespace yxsd {

std::string xlsx_failure_reason(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE: return "文件无法建立，文件夹不存在或没有写入权限";
    case LXW_ERROR_CREATING_TMPFILE: return "临时文件无法建立";
    case LXW_ERROR_READING_TMPFILE: return "临时文件无法读取";
    case LXW_ERROR_ZIP_BAD_ZIP_FILE: return "文件过大";
    // Failures at different stages of packing share one text, since the user can act on them only
    // in the same way.
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return "文件压缩时出错，磁盘可能已满";
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE: return "工作表名称无效";
    case LXW_ERROR_SHEETNAME_ALREADY_USED: return "工作表名称重复";
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "文字过长";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return "行号或列号超出范围";
    case LXW_ERROR_FEATURE_NOT_SUPPORTED: return "不支持的功能";
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION: return "参数无效";
    // Codes without a wording keep their number for diagnosis. Success would land here too, as
    // code 0, so callers test for LXW_NO_ERROR first.
    default: return "错误代码 " + std::to_string(static_cast<int>(error));
  }
}

}  // namespace yxsd
