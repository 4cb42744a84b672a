#include "system_error.h"

#include <cerrno>
#include <cstring>

namespace morivane {
namespace {

struct CommonError {
  int error;
  std::u16string_view words;  // the C library's words under C, checked by the tests
};

// The errors a file read or write meets in practice; the rest are rare enough to keep the C
// library's words in any language.
constexpr CommonError kCommonErrors[] = {
    {ENOENT, MORIVANE_TR_NOOP("SystemErrors", "No such file or directory")},
    {EACCES, MORIVANE_TR_NOOP("SystemErrors", "Permission denied")},
    {EPERM, MORIVANE_TR_NOOP("SystemErrors", "Operation not permitted")},
    {EISDIR, MORIVANE_TR_NOOP("SystemErrors", "Is a directory")},
    {ENOTDIR, MORIVANE_TR_NOOP("SystemErrors", "Not a directory")},
    {EFBIG, MORIVANE_TR_NOOP("SystemErrors", "File too large")},
    {ENOSPC, MORIVANE_TR_NOOP("SystemErrors", "No space left on device")},
    {EDQUOT, MORIVANE_TR_NOOP("SystemErrors", "Disk quota exceeded")},
    {EROFS, MORIVANE_TR_NOOP("SystemErrors", "Read-only file system")},
    {ENAMETOOLONG, MORIVANE_TR_NOOP("SystemErrors", "File name too long")},
    {ELOOP, MORIVANE_TR_NOOP("SystemErrors", "Too many levels of symbolic links")},
    {EMFILE, MORIVANE_TR_NOOP("SystemErrors", "Too many open files")},
    {ENFILE, MORIVANE_TR_NOOP("SystemErrors", "Too many open files in system")},
    {EIO, MORIVANE_TR_NOOP("SystemErrors", "Input/output error")},
    {ENOMEM, MORIVANE_TR_NOOP("SystemErrors", "Cannot allocate memory")},
    {EXDEV, MORIVANE_TR_NOOP("SystemErrors", "Invalid cross-device link")},
    {ETXTBSY, MORIVANE_TR_NOOP("SystemErrors", "Text file busy")},
    {EBUSY, MORIVANE_TR_NOOP("SystemErrors", "Device or resource busy")},
    {ENXIO, MORIVANE_TR_NOOP("SystemErrors", "No such device or address")},
};

bool SameWords(std::string_view utf8, std::u16string_view ascii) {
  if (utf8.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<char16_t>(static_cast<unsigned char>(utf8[i])) != ascii[i]) return false;
  }
  return true;
}

}  // namespace

std::string SystemErrorText(int error, TranslateText translate) {
  if (translate != nullptr) {
    for (const CommonError& common : kCommonErrors) {
      if (common.error == error) {
        return TranslatedUtf8(translate, kSystemErrorContext, common.words);
      }
    }
  }
  return std::strerror(error);
}

std::string SystemErrorWords(std::string_view words, TranslateText translate) {
  if (translate != nullptr) {
    for (const CommonError& common : kCommonErrors) {
      if (SameWords(words, common.words)) {
        return TranslatedUtf8(translate, kSystemErrorContext, common.words);
      }
    }
  }
  return std::string(words);
}

}  // namespace morivane
