/*
 * Answers from one stat call, which follows links: a link without its target is absent.
 */
#include "platform/file_exists.h"

#include <sys/stat.h>

#include <cerrno>

namespace yxsd {

bool file_exists(const std::string& path) noexcept {
  if (path.empty()) return false;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
  return errno != ENOENT;
}

}  // namespace yxsd
