/*
 * Builds, reads and compares the 128-byte slots of the users file. Names and passwords are cut or
 * padded to 20 bytes, and passwords are XOR-scrambled before they are stored or compared. The
 * check functions refuse what the fixed-width fields could not hold or give back, so a password
 * that passes checkPassword is later found again by passwordMatches.
 */
#include "shell/users/users_file.h"

namespace korvant::shell::users {

namespace {

constexpr std::string_view kKey = "KWRTPLMZ";

// Cuts to 20 bytes, then fills with blanks: "Ann" becomes "Ann" followed by 17 blanks.
std::string padded(std::string_view text) {
    std::string out(text.substr(0, kFieldBytes));
    out.resize(kFieldBytes, ' ');
    return out;
}

std::string withoutPadding(std::string field) {
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
}

bool onlyBlanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

std::string PasswortVerschluesseln(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^
                                   static_cast<unsigned char>(kKey[i % kKey.size()]));
    return out;
}

Benutzersatz makeUserRecord(std::string_view name, std::string_view password) {
    // Starting from 128 zero bytes leaves the flag byte, the number and the unused tail all zero.
    Benutzersatz r{std::string(kSlotBytes, '\0')};
    r.slot.replace(kNameOffset, kFieldBytes, padded(name));
    return withPassword(r, password);
}

Benutzersatz withPassword(const Benutzersatz& record, std::string_view password) {
    Benutzersatz r = record;
    r.slot.replace(kPasswordOffset, kFieldBytes, padded(PasswortVerschluesseln(password)));
    return r;
}

std::vector<Benutzersatz> parseUsersFile(std::string_view bytes) {
    std::vector<Benutzersatz> out;
    // A tail counts while at least 43 bytes remain: 300 bytes give slots at 0, 128 and 256, the
    // last only 44 bytes long and filled up with zeros.
    for (std::size_t at = 0; at < bytes.size() && bytes.size() - at >= kRecordDataBytes; at += kSlotBytes) {
        std::string slot(bytes.substr(at, kSlotBytes));
        slot.resize(kSlotBytes, '\0');
        out.push_back({std::move(slot)});
    }
    return out;
}

std::string encodeUsersFile(const std::vector<Benutzersatz>& records) {
    std::string out;
    out.reserve(records.size() * kSlotBytes);
    for (const auto& r : records) {
        std::string slot = r.slot;
        // Forcing 128 bytes keeps record n at byte (n - 1) * 128 even for a slot of another
        // length.
        slot.resize(kSlotBytes, '\0');
        out += slot;
    }
    return out;
}

bool nameMatches(const Benutzersatz& record, std::string_view name) {
    if (onlyBlanks(name) || name.size() > kFieldBytes) return false;
    return padded(name) == record.nameField();
}

bool passwordMatches(const Benutzersatz& record, std::string_view password) {
    if (password.empty() || password.size() > kFieldBytes) return false;
    // Trailing blanks are stripped from the stored field only; checkPassword keeps scrambled
    // passwords from ending in a blank, so no real byte is stripped.
    return PasswortVerschluesseln(password) == withoutPadding(record.passwordField());
}

Refusal checkName(std::string_view name) {
    if (onlyBlanks(name)) return Refusal::Empty;
    if (name.size() > kFieldBytes) return Refusal::TooLong;
    return Refusal::Ok;
}

Refusal checkPassword(std::string_view password) {
    if (password.empty()) return Refusal::Empty;
    if (password.size() > kFieldBytes) return Refusal::TooLong;
    const std::string scrambled = PasswortVerschluesseln(password);
    if (scrambled.find('\0') != std::string::npos || scrambled.back() == ' ') return Refusal::NotPossible;
    return Refusal::Ok;
}

std::size_t removeUser(std::vector<Benutzersatz>& records, std::string_view name) {
    const std::size_t before = records.size();
    // padded cuts the name to 20 bytes, so a longer name is compared by its first 20.
    std::erase_if(records, [&](const Benutzersatz& r) { return r.nameField() == padded(name); });
    return before - records.size();
}

} // namespace korvant::shell::users
