#pragma once
// Where the image file of a plant file's "KORVANT =" entry lies: the name as written, else its
// last part in the data folder (a plant file written on another computer names that
// computer's folder). A plant file may hold millions of entries: the folder's names are taken
// once, so an entry whose name the folder does not hold costs no look into the folder.
#include "platform/text/data_folder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace korvant::plant {

class Bilddateisuche {
public:
    // Takes the names the folder holds now; files made later are not found, nor is a file
    // that was looked for in vain before.
    explicit Bilddateisuche(const platform::DataFolder& data);

    // The entry the value names, a file or anything else in its place (whose reading then
    // says why it cannot be read); empty when neither form names one.
    std::filesystem::path finden(std::string_view wert) const;

private:
    std::filesystem::path vorhanden(std::string_view name) const;
    // False only when the folder cannot hold the name: its first part is not in the folder.
    bool koennteDaSein(std::string_view imOrdner) const;
    const std::string& kleingeschrieben(std::string_view teil) const;

    const platform::DataFolder* data_;
    std::string programmpfad_;
    std::unordered_set<std::string> namen_; // every name in the folder, in small letters
    std::size_t laengster_ = 0;             // the longest of them, in bytes
    mutable std::string klein_;             // the name part last made small
    mutable std::unordered_set<std::string> fehlend_; // names looked for on the disk in vain
};

} // namespace korvant::plant
