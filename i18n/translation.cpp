#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMutex>
#include <QString>
#include <QTranslator>
#include <atomic>
#include <memory>
#include <utility>

namespace morivane::i18n {

namespace {

// The translators of the current language. Replaced only by UseLanguage, on the main thread,
// before anyone reads texts in the new language; read under the lock by Translate.
struct Translators {
  std::unique_ptr<QTranslator> ours;
  std::unique_ptr<QTranslator> qt;
};

QMutex g_lock;
Translators g_current;
std::atomic<Language> g_language{Language::kSource};

const char* ResourceName(Language language) {
  return language == Language::kJapanese ? ":/i18n/morivane_ja.qm" : ":/i18n/morivane_en.qm";
}

QString WithNumber(QString text, int n) {
  if (n >= 0) text.replace(QLatin1String("%n"), QString::number(n));
  return text;
}

QString TranslateQ(const char* context, const char* source, const char* disambiguation, int n) {
  {
    QMutexLocker locker(&g_lock);
    if (g_current.ours) {
      QString text = g_current.ours->translate(context, source, disambiguation, n);
      if (!text.isEmpty()) return WithNumber(std::move(text), n);
    }
  }
  return WithNumber(QString::fromUtf8(source), n);
}

}  // namespace

bool UseLanguage(Language language) {
  Translators next;
  bool loaded = true;
  if (language != Language::kSource) {
    next.ours = std::make_unique<QTranslator>();
    loaded = next.ours->load(QString::fromLatin1(ResourceName(language)));
    if (!loaded) next.ours.reset();
    // Qt's buttons (Cancel, Open, Yes, No) and its file dialogs are English already; in Japanese
    // they come from the system's Qt translations, when installed.
    if (language == Language::kJapanese) {
      next.qt = std::make_unique<QTranslator>();
      if (!next.qt->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        next.qt.reset();
      }
    }
  }
  // Installing sends LanguageChange to every widget, whose handlers may call Translate: not
  // under the lock.
  QTranslator* ours = next.ours.get();
  QTranslator* qt = next.qt.get();
  Translators previous;
  {
    QMutexLocker locker(&g_lock);
    previous = std::exchange(g_current, std::move(next));
    g_language = language;
  }
  if (QCoreApplication::instance() != nullptr) {
    if (previous.ours) QCoreApplication::removeTranslator(previous.ours.get());
    if (previous.qt) QCoreApplication::removeTranslator(previous.qt.get());
    if (qt) QCoreApplication::installTranslator(qt);
    if (ours) QCoreApplication::installTranslator(ours);
  }
  return loaded;
}

Language CurrentLanguage() { return g_language; }

std::string Translate(const char* context, const char* source, const char* disambiguation, int n) {
  return TranslateQ(context, source, disambiguation, n).toStdString();
}

std::u16string TranslateMarked(const char* context, std::u16string_view source, int n) {
  const QByteArray utf8 =
      QString::fromUtf16(source.data(), static_cast<qsizetype>(source.size())).toUtf8();
  const QString text = TranslateQ(context, utf8.constData(), nullptr, n);
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

}  // namespace morivane::i18n
