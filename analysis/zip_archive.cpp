#include "zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <memory>
#include <set>

#include "translatable.h"

namespace morivane::analysis_detail {
namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// A problem's words through translate, under the analysis file's context.
std::string Say(TranslateText translate, std::u16string_view text,
                std::initializer_list<std::string_view> args = {}) {
  return TranslatedUtf8(translate, kAnalysisFileContext, text, args);
}

// libzip's words for a failure, in the terms of an analysis file where they are clearer.
std::string ArchiveProblem(int code, const char* libzipText, TranslateText translate) {
  switch (code) {
    case ZIP_ER_NOZIP:
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile",
                                  "not a ZIP archive, or cut short (its end record is missing)"));
    case ZIP_ER_INCONS:
      return Say(
          translate,
          MORIVANE_TR_NOOP(
              "AnalysisFile",
              "the archive is damaged or cut short (its directory does not match its entries)"));
    case ZIP_ER_EXISTS:
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile",
                                  "the archive is damaged (two entries have the same name)"));
    case ZIP_ER_MEMORY:
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "out of memory"));
    default:
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "the archive cannot be read (%1)"),
                 {libzipText});
  }
}

std::string EntryProblem(std::string_view name, int code, const char* libzipText,
                         TranslateText translate) {
  switch (code) {
    case ZIP_ER_CRC:
      return Say(
          translate,
          MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" is damaged (its checksum does not match)"),
          {name});
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile",
                                  "entry \"%1\" is damaged (its compressed data is invalid)"),
                 {name});
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" is damaged or cut short"), {name});
    default:
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" cannot be read (%2)"),
                 {name, libzipText});
  }
}

// Reads one entry whose directory says it inflates to declared bytes, refusing more than that:
// the declared size was checked against the budget, and the data must not exceed it either.
std::string ReadEntry(zip_t* archive, zip_uint64_t index, std::string_view name,
                      zip_uint64_t declared, std::string& bytes, TranslateText translate) {
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) {
    zip_error_t* error = zip_get_error(archive);
    return EntryProblem(name, zip_error_code_zip(error), zip_error_strerror(error), translate);
  }
  bytes.resize(static_cast<std::size_t>(declared));
  zip_uint64_t got = 0;
  // Reading on after the declared size until libzip reports the end is what makes it check the
  // CRC, and shows an entry that inflates to more than it says.
  char probe[1];
  for (;;) {
    char* at = got < declared ? bytes.data() + got : probe;
    const zip_uint64_t room = got < declared ? declared - got : 1;
    const zip_int64_t n = zip_fread(file.get(), at, room);
    if (n < 0) {
      zip_error_t* error = zip_file_get_error(file.get());
      return EntryProblem(name, zip_error_code_zip(error), zip_error_strerror(error), translate);
    }
    if (n == 0) break;
    if (got >= declared) {
      return Say(translate,
                 MORIVANE_TR_NOOP(
                     "AnalysisFile",
                     "entry \"%1\" inflates to more than the %2 bytes its directory declares"),
                 {name, std::to_string(declared)});
    }
    got += static_cast<zip_uint64_t>(n);
  }
  if (got != declared) {
    return Say(
        translate,
        MORIVANE_TR_NOOP("AnalysisFile",
                         "entry \"%1\" inflates to %2 bytes, not the %3 its directory declares"),
        {name, std::to_string(got), std::to_string(declared)});
  }
  return {};
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    const std::string_view segment =
        name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (segment.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) {
      return false;
    }
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool WriteZip(const std::vector<ZipEntry>& entries, std::string& archive, std::string& problem,
              TranslateText translate) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFreer> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) {
    problem = Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "cannot make the archive (%1)"),
                  {zip_error_strerror(&error)});
    zip_error_fini(&error);
    return false;
  }
  // The archive frees its source when it closes; the buffer is kept to read the result back.
  zip_source_keep(buffer.get());
  std::unique_ptr<zip_t, ArchiveCloser> zip(
      zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!zip) {
    zip_source_free(buffer.get());  // the reference zip_open_from_source did not take
    problem = Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "cannot make the archive (%1)"),
                  {zip_error_strerror(&error)});
    zip_error_fini(&error);
    return false;
  }
  zip_error_fini(&error);
  // what names libzip's words %1, and the entry %2 if any.
  auto failed = [&problem, &zip, translate](std::u16string_view what, std::string_view name) {
    problem = Say(translate, what, {zip_strerror(zip.get()), name});
    return false;
  };
  for (const ZipEntry& entry : entries) {
    zip_source_t* data = zip_source_buffer(zip.get(), entry.bytes.data(), entry.bytes.size(), 0);
    if (data == nullptr)
      return failed(MORIVANE_TR_NOOP("AnalysisFile", "cannot add \"%2\" (%1)"), entry.name);
    const zip_int64_t index = zip_file_add(zip.get(), entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      return failed(MORIVANE_TR_NOOP("AnalysisFile", "cannot add \"%2\" (%1)"), entry.name);
    }
    if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) <
        0) {
      return failed(MORIVANE_TR_NOOP("AnalysisFile", "cannot compress \"%2\" (%1)"), entry.name);
    }
  }
  if (zip_close(zip.get()) < 0) {
    return failed(MORIVANE_TR_NOOP("AnalysisFile", "cannot write the archive (%1)"), {});
  }
  zip.release();  // closed and freed by zip_close

  zip_stat_t stat;
  if (zip_source_stat(buffer.get(), &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      zip_source_open(buffer.get()) < 0) {
    problem =
        Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "cannot read the written archive back"));
    return false;
  }
  archive.resize(static_cast<std::size_t>(stat.size));
  const zip_int64_t read = zip_source_read(buffer.get(), archive.data(), stat.size);
  zip_source_close(buffer.get());
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
    problem =
        Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "cannot read the written archive back"));
    return false;
  }
  return true;
}

std::string ReadZip(std::string_view archive, std::vector<ZipEntry>& entries,
                    TranslateText translate) {
  entries.clear();
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFreer> source(
      zip_source_buffer_create(archive.data(), archive.size(), 0, &error));
  if (!source) {
    std::string problem =
        ArchiveProblem(zip_error_code_zip(&error), zip_error_strerror(&error), translate);
    zip_error_fini(&error);
    return problem;
  }
  // On success the archive owns the source; on failure it stays ours.
  std::unique_ptr<zip_t, ArchiveCloser> zip(
      zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    std::string problem =
        ArchiveProblem(zip_error_code_zip(&error), zip_error_strerror(&error), translate);
    zip_error_fini(&error);
    return problem;
  }
  source.release();
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  const std::uint64_t budget = kInflateRatio * archive.size() + kInflateSlack;
  std::uint64_t spent = 0;
  std::set<std::string, std::less<>> names;
  // Every name and size is checked before anything is inflated.
  std::vector<zip_stat_t> stats(static_cast<std::size_t>(count < 0 ? 0 : count));
  for (zip_uint64_t i = 0; i < stats.size(); ++i) {
    zip_stat_t& stat = stats[i];
    if (zip_stat_index(zip.get(), i, ZIP_FL_ENC_RAW, &stat) < 0 || stat.name == nullptr) {
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "the archive's directory is damaged"));
    }
    const std::string_view name = stat.name;
    const bool directory = !name.empty() && name.back() == '/';
    if (!IsSafeEntryName(directory ? name.substr(0, name.size() - 1) : name)) {
      return Say(
          translate,
          MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" has a path that leaves the archive"),
          {name});
    }
    if (!names.insert(std::string(name)).second) {
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" appears twice"), {name});
    }
    if (stat.encryption_method != ZIP_EM_NONE) {
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" is encrypted"), {name});
    }
    if (!zip_compression_method_supported(static_cast<zip_int32_t>(stat.comp_method), 0)) {
      return Say(
          translate,
          MORIVANE_TR_NOOP("AnalysisFile",
                           "entry \"%1\" uses a compression method this program does not read"),
          {name});
    }
    if (stat.size > budget - spent) {
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile",
                                  "entry \"%1\" would inflate to %2 bytes, far more than an "
                                  "archive of %3 bytes holds (a zip bomb?)"),
                 {name, std::to_string(stat.size), std::to_string(archive.size())});
    }
    spent += stat.size;
  }
  for (zip_uint64_t i = 0; i < stats.size(); ++i) {
    const std::string_view name = stats[i].name;
    if (name.back() == '/') {
      if (stats[i].size != 0) {
        return Say(translate,
                   MORIVANE_TR_NOOP("AnalysisFile", "directory entry \"%1\" has contents"), {name});
      }
      continue;
    }
    ZipEntry& entry = entries.emplace_back();
    entry.name = name;
    if (std::string problem = ReadEntry(zip.get(), i, name, stats[i].size, entry.bytes, translate);
        !problem.empty()) {
      return problem;
    }
  }
  return {};
}

}  // namespace morivane::analysis_detail
