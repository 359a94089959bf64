// A locale whose decimal separator is a comma, for the tests that show the
// number texts do not depend on the locale. The machine's French locale when
// it has one; otherwise one is made from the C library's locale sources with
// localedef, once per test program, into a temporary folder.
#pragma once

#include <locale.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace locale_virgule_detail {

inline locale_t Generer() {
  const std::filesystem::path Dossier =
      std::filesystem::temp_directory_path() / ("balisor_locales_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Dossier);
  const std::string Cible = (Dossier / "fr_FR.UTF-8").string();
  char* Argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-i"),
                  const_cast<char*>("fr_FR"), const_cast<char*>("-f"),
                  const_cast<char*>("UTF-8"), const_cast<char*>(Cible.c_str()), nullptr};
  pid_t Pid;
  int Etat = -1;
  if (posix_spawnp(&Pid, "localedef", nullptr, nullptr, Argv, environ) == 0) waitpid(Pid, &Etat, 0);
  locale_t Locale = static_cast<locale_t>(0);
  if (Etat == 0) {
    // The C library looks locales up in LOCPATH at each opening; the files
    // stay mapped once it has loaded them.
    const char* Avant = ::getenv("LOCPATH");
    const std::string Sauvegarde = Avant ? Avant : "";
    ::setenv("LOCPATH", Dossier.c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    // The C library keeps the search path it builds from LOCPATH and never
    // frees it: once per test program, not ours to report.
    __lsan::ScopedDisabler SansFuites;
#endif
    Locale = ::newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(0));
    if (Avant) ::setenv("LOCPATH", Sauvegarde.c_str(), 1); else ::unsetenv("LOCPATH");
  }
  std::filesystem::remove_all(Dossier);
  return Locale;
}

inline locale_t Trouver() {
  const locale_t Locale = ::newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(0));
  return Locale != static_cast<locale_t>(0) ? Locale : Generer();
}

}  // namespace locale_virgule_detail

// The locale, or none when the machine can neither give nor make one.
inline locale_t LocaleVirgule() {
  static const locale_t Locale = locale_virgule_detail::Trouver();
  return Locale;
}

// The locale in force on this thread for the life of the object. A test
// that needs the decimal-comma locale skips when there is none.
class TEnLocale {
public:
  explicit TEnLocale(locale_t Locale) : FAvant(::uselocale(Locale)) {}
  ~TEnLocale() { ::uselocale(FAvant); }
  TEnLocale(const TEnLocale&) = delete;
  TEnLocale& operator=(const TEnLocale&) = delete;

private:
  locale_t FAvant;
};
