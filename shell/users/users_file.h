#pragma once
// The users file "berecht.dat": one Benutzersatz per 128-byte slot, chosen by record number
// (record n starts at byte (n - 1) * 128). A slot holds a flag byte (0), the name in 20 bytes,
// the scrambled password in 20 bytes (both Windows-1252, padded with blanks), a 16-bit
// little-endian number (0) and 85 bytes without data.
//
// Everything here works on the file's own bytes (Windows-1252); the callers convert the
// operator's text at the edge.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::shell::users {

constexpr std::size_t kSlotBytes = 128;
constexpr std::size_t kFieldBytes = 20;
constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kPasswordOffset = 21;
constexpr std::size_t kRecordDataBytes = 43; // flag, name, password, number
constexpr std::size_t kMaxUsers = 50;
inline constexpr const char* kUsersFile = "berecht.dat";

// One slot as stored. Slots read from the file keep all their bytes, so a rewrite puts
// every untouched user back unchanged.
struct Benutzersatz {
    std::string slot; // exactly kSlotBytes bytes

    std::string nameField() const { return slot.substr(kNameOffset, kFieldBytes); }
    std::string passwordField() const { return slot.substr(kPasswordOffset, kFieldBytes); }
};

// XORs each byte with the key "KWRTPLMZ", repeated: scrambles and unscrambles alike.
std::string PasswortVerschluesseln(std::string_view text);

// A new slot for a name and a plain password (both at most 20 bytes; callers check).
Benutzersatz makeUserRecord(std::string_view name, std::string_view password);
// The same slot with another password; the name and the other bytes stay.
Benutzersatz withPassword(const Benutzersatz& record, std::string_view password);

// The slots of a file. A trailing piece shorter than a record's data is no record.
std::vector<Benutzersatz> parseUsersFile(std::string_view bytes);
std::string encodeUsersFile(const std::vector<Benutzersatz>& records);

// The whole name: the name padded with blanks is the stored field. A name without any
// character other than blanks, or longer than the field, matches nobody.
bool nameMatches(const Benutzersatz& record, std::string_view name);
// The whole password: scrambled, it is the stored field without its padding blanks. An
// empty password matches nobody.
bool passwordMatches(const Benutzersatz& record, std::string_view password);

// Why a name or a new password cannot be stored, or Ok.
enum class Refusal { Ok, Empty, TooLong, NotPossible };
Refusal checkName(std::string_view name);
// NotPossible: the scrambled password holds byte 0 (a character equal to the key character
// at its place) or ends in a blank, which the padding could not tell apart.
Refusal checkPassword(std::string_view password);

// Removes every slot whose name field is the given name; returns how many went.
std::size_t removeUser(std::vector<Benutzersatz>& records, std::string_view name);

} // namespace korvant::shell::users
