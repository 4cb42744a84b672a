#include "mecab_analyser.h"

#include <dlfcn.h>
#include <mecab.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "utf_codec.h"

namespace morivane {
namespace {

// The part of MeCab's C API this analyser calls, resolved from a dlopen handle.
struct MecabApi {
  void* handle = nullptr;
  decltype(&mecab_model_new) modelNew = nullptr;
  decltype(&mecab_model_destroy) modelDestroy = nullptr;
  decltype(&mecab_model_dictionary_info) modelDictionaryInfo = nullptr;
  decltype(&mecab_model_new_tagger) modelNewTagger = nullptr;
  decltype(&mecab_model_new_lattice) modelNewLattice = nullptr;
  decltype(&mecab_destroy) destroy = nullptr;
  decltype(&mecab_lattice_destroy) latticeDestroy = nullptr;
  decltype(&mecab_lattice_set_sentence2) latticeSetSentence = nullptr;
  decltype(&mecab_lattice_get_sentence) latticeGetSentence = nullptr;
  decltype(&mecab_lattice_get_bos_node) latticeGetBosNode = nullptr;
  decltype(&mecab_parse_lattice) parseLattice = nullptr;

  ~MecabApi() {
    if (handle) dlclose(handle);
  }
};

template <typename F>
bool Resolve(void* handle, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  return function != nullptr;
}

std::shared_ptr<const MecabApi> OpenMecabLibrary(const std::string& library) {
  auto api = std::make_shared<MecabApi>();
  api->handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!api->handle) return nullptr;
  void* h = api->handle;
  const bool complete = Resolve(h, "mecab_model_new", api->modelNew) &&
                        Resolve(h, "mecab_model_destroy", api->modelDestroy) &&
                        Resolve(h, "mecab_model_dictionary_info", api->modelDictionaryInfo) &&
                        Resolve(h, "mecab_model_new_tagger", api->modelNewTagger) &&
                        Resolve(h, "mecab_model_new_lattice", api->modelNewLattice) &&
                        Resolve(h, "mecab_destroy", api->destroy) &&
                        Resolve(h, "mecab_lattice_destroy", api->latticeDestroy) &&
                        Resolve(h, "mecab_lattice_set_sentence2", api->latticeSetSentence) &&
                        Resolve(h, "mecab_lattice_get_sentence", api->latticeGetSentence) &&
                        Resolve(h, "mecab_lattice_get_bos_node", api->latticeGetBosNode) &&
                        Resolve(h, "mecab_parse_lattice", api->parseLattice);
  if (!complete) return nullptr;
  return api;
}

// The default library stays loaded for the life of the process: every extraction makes a new
// analyser, and reloading the library each time would buy nothing.
std::shared_ptr<const MecabApi> LoadMecabLibrary(const std::string& library) {
  if (library != kMecabLibrary) return OpenMecabLibrary(library);
  static std::once_flag once;
  static std::shared_ptr<const MecabApi> shared;
  std::call_once(once, [] { shared = OpenMecabLibrary(kMecabLibrary); });
  return shared;
}

bool IsUtf8Charset(const char* charset) {
  if (!charset) return false;
  std::string name(charset);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "utf-8" || name == "utf8";
}

class CMecabAnalyser final : public IMorphAnalyser {
 public:
  CMecabAnalyser(std::shared_ptr<const MecabApi> api, mecab_model_t* model)
      : m_api(std::move(api)), m_model(model) {}

  ~CMecabAnalyser() override {
    Close();
    m_api->modelDestroy(m_model);
  }

  std::int32_t Open() override {
    if (m_tagger) return 0;
    m_tagger = m_api->modelNewTagger(m_model);
    m_lattice = m_api->modelNewLattice(m_model);
    if (m_tagger && m_lattice) return 0;
    Close();
    return kAnalysisFailed;
  }

  void Close() override {
    if (m_lattice) m_api->latticeDestroy(m_lattice);
    if (m_tagger) m_api->destroy(m_tagger);
    m_lattice = nullptr;
    m_tagger = nullptr;
  }

  std::int32_t GetJMorphResult(std::uint32_t, std::uint32_t, std::u16string_view text,
                               std::unique_ptr<MorphResult>& result) override {
    if (!m_tagger) return kAnalysisFailed;
    auto morph = std::make_unique<MorphResult>();
    if (text.empty()) {
      result = std::move(morph);
      return 0;
    }
    const Utf8Text utf8 = ToUtf8Text(text);
    m_api->latticeSetSentence(m_lattice, utf8.bytes.data(), utf8.bytes.size());
    if (!m_api->parseLattice(m_tagger, m_lattice)) return kAnalysisFailed;
    // Node surfaces point into the lattice's sentence, which need not be our buffer.
    const char* sentence = m_api->latticeGetSentence(m_lattice);

    std::vector<std::uint32_t>& words = morph->wordIndexes;
    words.resize(text.size());
    std::uint32_t nextWord = 0;
    std::size_t cursor = 0;  // first unit not yet numbered
    // Characters before `until` that no morpheme covers: one word each.
    const auto numberUncovered = [&](std::size_t until) {
      while (cursor < until) {
        const bool pair = IsSurrogatePairAt(text, cursor);
        words[cursor++] = nextWord;
        if (pair) words[cursor++] = nextWord;
        ++nextWord;
      }
    };
    for (const mecab_node_t* node = m_api->latticeGetBosNode(m_lattice); node;
         node = node->next) {
      if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE) continue;
      if (node->length == 0) continue;
      const std::ptrdiff_t begin = node->surface - sentence;
      const std::ptrdiff_t end = begin + node->length;
      if (begin < 0 || end > static_cast<std::ptrdiff_t>(utf8.bytes.size())) {
        return kAnalysisFailed;
      }
      const std::size_t firstUnit = utf8.unitOfByte[begin];
      const std::size_t endUnit = utf8.unitOfByte[end];
      numberUncovered(firstUnit);
      if (endUnit <= cursor) continue;  // the best path never overlaps; be safe if it did
      std::fill(words.begin() + cursor, words.begin() + endUnit, nextWord++);
      cursor = endUnit;
    }
    numberUncovered(text.size());
    result = std::move(morph);
    return 0;
  }

 private:
  std::shared_ptr<const MecabApi> m_api;
  mecab_model_t* m_model;
  mecab_t* m_tagger = nullptr;
  mecab_lattice_t* m_lattice = nullptr;
};

}  // namespace

std::unique_ptr<IMorphAnalyser> CreateMecabAnalyser(const MecabOptions& options) {
  std::shared_ptr<const MecabApi> api = LoadMecabLibrary(options.library);
  if (!api) return nullptr;
  // An argument vector, not a string, so a dictionary path with spaces stays one argument.
  // "-r /dev/null" keeps any mecabrc (system, user or $MECABRC) out of the configuration.
  std::string program = "morivane";
  std::string rcFlag = "-r";
  std::string rcFile = "/dev/null";
  std::string dicFlag = "-d";
  std::string dicDir = options.dictionaryDir;
  char* argv[] = {program.data(), rcFlag.data(), rcFile.data(), dicFlag.data(), dicDir.data()};
  mecab_model_t* model = api->modelNew(static_cast<int>(std::size(argv)), argv);
  if (!model) return nullptr;
  const mecab_dictionary_info_t* info = api->modelDictionaryInfo(model);
  if (!info || !IsUtf8Charset(info->charset)) {
    api->modelDestroy(model);
    return nullptr;
  }
  return std::make_unique<CMecabAnalyser>(std::move(api), model);
}

}  // namespace morivane
