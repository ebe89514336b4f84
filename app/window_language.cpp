/*
 * Turns the environment's language variables into an ordered list, looks for the first translation
 * file that fits, and installs it together with Qt's own texts. The application object must exist
 * first, as the folders are found from its executable. Each installed translator is a child of
 * owner; one that fails to load is deleted at once.
 */
#include "app/window_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace brim {

namespace {

// "pt_BR.UTF-8@euro" -> "pt_BR"; "" for the locales that name no language.
QString LanguageOf(QString name) {
  name = name.trimmed();
  // indexOf gives -1 when the mark is absent, and truncating at a negative position would empty
  // the name, hence size() for that case.
  name.truncate(name.indexOf(u'@') < 0 ? name.size() : name.indexOf(u'@'));
  name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
  name.replace(u'-', u'_');
  // Tested after the cuts, so "C.UTF-8" is dropped as well.
  if (name == u"C" || name == u"POSIX") return {};
  return name;
}

// "pt_BR", then "pt".
QStringList Candidates(const QString& language) {
  QStringList names{language};
  if (const qsizetype cut = language.indexOf(u'_'); cut > 0) names << language.left(cut);
  return names;
}

QString BaseName(const QString& language) { return language.section(u'_', 0, 0); }

}  // namespace

QStringList UserLanguages(const std::function<QString(const char*)>& env) {
  QStringList languages;
  const auto add = [&languages](const QString& name) {
    if (const QString language = LanguageOf(name); !language.isEmpty() && !languages.contains(language))
      languages << language;
  };
  for (const QString& name : env("LANGUAGE").split(u':', Qt::SkipEmptyParts)) add(name);
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = env(variable);
    if (value.isEmpty()) continue;
    add(value);
    // The first variable that is set ends the search even if it names no language: with LC_ALL=C
    // and LANG=de, "de" is not added. Entries from LANGUAGE stay in the list.
    break;
  }
  return languages;
}

QStringList TranslationFolders() {
  const QString exe = QCoreApplication::applicationDirPath();
  return {QDir::cleanPath(exe + "/" BRIM_INSTALLED_TRANSLATIONS), QDir::cleanPath(exe + "/" BRIM_BUILT_TRANSLATIONS)};
}

QString ChooseTranslation(const QStringList& languages, const QStringList& folders) {
  for (const QString& language : languages) {
    // English is what the window speaks without a translation: a later
    // language on the list must not win over it.
    if (BaseName(language) == u"en") return {};
    // For "pt_BR" then "de", both folders are searched for pt_BR, then both for pt, and only then
    // for de. An exact match in the second folder thus wins over a plain "pt" in the first.
    for (const QString& name : Candidates(language))
      for (const QString& folder : folders)
        if (const QString path = folder + "/brimtavel_" + name + ".qm"; QFileInfo::exists(path)) return path;
  }
  return {};
}

bool InstallEnglishPluralForms(QObject& owner) {
  for (const QString& folder : TranslationFolders()) {
    auto* english = new QTranslator(&owner);
    if (english->load(folder + "/brimtavel_en.qm")) {
      QCoreApplication::installTranslator(english);
      return true;
    }
    delete english;
  }
  return false;
}

QString InstallWindowLanguage(QObject& owner) {
  const QStringList languages = UserLanguages([](const char* name) { return qEnvironmentVariable(name); });
  const QString path = ChooseTranslation(languages, TranslationFolders());
  // Empty both when English comes first and when no file fits the user's languages; the window
  // speaks English in either case.
  if (path.isEmpty()) {
    InstallEnglishPluralForms(owner);
    return {};
  }
  auto* window = new QTranslator(&owner);
  if (!window->load(path)) {
    delete window;
    return {};
  }
  QCoreApplication::installTranslator(window);
  // "brimtavel_pt_BR.qm" -> "pt_BR": Qt's own for the same language, so that
  // OK and Cancel read as the rest of the window does.
  const QString language = QFileInfo(path).completeBaseName().mid(QStringLiteral("brimtavel_").size());
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& name : Candidates(language)) {
    // Qt's file is optional: if neither name loads, its standard buttons stay untranslated and the
    // window's language is still returned.
    auto* qt = new QTranslator(&owner);
    if (qt->load("qtbase_" + name, qtFolder)) {
      QCoreApplication::installTranslator(qt);
      break;
    }
    delete qt;
  }
  return language;
}

}  // namespace brim
