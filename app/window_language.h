// The window's language: the user's languages as the desktop sets them, and
// the translators that make the window (and Qt's own dialogs and standard
// buttons) speak the first of them it has. brimtavel-cli never loads one: its
// output stays English for the scripts that read it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace brim {

// The user's languages, most wanted first, as gettext reads them: the
// colon-separated LANGUAGE list, then the first of LC_ALL, LC_MESSAGES and
// LANG that is set. Each as "pt_BR" or "de" (encoding and modifier dropped);
// "C" and "POSIX" name no language and are left out. env reads a variable
// ("" when it is not set).
QStringList UserLanguages(const std::function<QString(const char*)>& env);

// The folders the window's .qm files are looked for in, first the installed
// one, then the build tree's, both from the executable's folder.
QStringList TranslationFolders();

// The translation to load for languages: the first of them for which a
// "brimtavel_<lang>.qm" is in one of folders, tried as it is ("pt_BR") and
// as its language alone ("pt"); "" when none is, and when English (the
// window's own language) comes first. Returns the file's full path.
QString ChooseTranslation(const QStringList& languages, const QStringList& folders);

// English is the texts' own language; only its plural forms ("1 file", "2
// files") come from a translation, brimtavel_en.qm, installed here for as
// long as owner lives. False when it is not found (the texts with a count
// then read as their plural).
bool InstallEnglishPluralForms(QObject& owner);

// Installs the translation the user's languages (UserLanguages of the
// process's environment) choose, and Qt's own for the same language, for as
// long as owner lives (the application, in the program); for English, its
// plural forms (InstallEnglishPluralForms). Returns the language loaded (""
// for English).
QString InstallWindowLanguage(QObject& owner);

}  // namespace brim
