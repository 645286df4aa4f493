// The users file "berecht.dat" of any bytes: its records read, checked against names and
// passwords, and written again: what is written reads back as the same records.
#include "fuzz/fuzz_program.h"
#include "shell/users/users_file.h"

using namespace korvant;
using namespace korvant::shell::users;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    const auto records = parseUsersFile(bytes);
    for (const Benutzersatz& r : records) {
        if (r.slot.size() != kSlotBytes) fuzz::fail("a record is not 128 bytes");
        nameMatches(r, r.nameField());
        passwordMatches(r, PasswortVerschluesseln(r.passwordField()));
    }
    const auto again = parseUsersFile(encodeUsersFile(records));
    if (again.size() != records.size()) fuzz::fail("written records read back as another number");
    for (std::size_t i = 0; i < records.size(); ++i)
        if (again[i].slot != records[i].slot) fuzz::fail("a written record reads back differently");
    auto copy = records;
    if (!records.empty()) removeUser(copy, records.front().nameField());
    return 0;
}
