#pragma once
// The program's string table: ids 101 to 210, German, with English where it exists.
#include <string>
#include <string_view>

namespace korvant::resources {

enum class Language { German, English };

// The language of the user interface: English when LANG (or LC_ALL / LC_MESSAGES) starts
// with "en", German otherwise. A command-line choice overrides it (setLanguage).
Language languageFromEnvironment();
void setLanguage(Language l);
Language currentLanguage();

// The text of string resource id in the current language; the German text where no English
// one exists; "" for an id that is not in the table.
std::string loadString(int id);
std::string loadString(int id, Language l);

} // namespace korvant::resources
