#pragma once
// The image files one plant load has read. A plant file may name one file millions of times:
// an entry takes the file as it was read before while the file is unchanged (the same file,
// size and times of change, its rights included). Whether it changed is looked at again only once a while has
// passed since the last look, so that millions of entries cost no million looks.
#include "plant/image.h"
#include "plant/s2d_file.h"
#include "platform/loop/event_loop.h"
#include "platform/text/data_folder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace korvant::plant {

struct GeleseneBilddatei {
    platform::ReadResult gelesen;
    S2dInhalt inhalt; // when read
    Image bild;       // the items read, in cells 0 on; the cells after them empty
    // The address byte's digit ('0' is 0), or -1 when the file gave no address byte.
    int adresse() const;
};

class Bilddateilesungen {
public:
    // The file read now, for a load of a single file.
    static std::shared_ptr<const GeleseneBilddatei> einzeln(const std::filesystem::path& pfad);
    // The file as read before when it has not changed since, else as read now. jetzt: the
    // loop's time; the file is looked at again once kNachsehen has passed since the last look.
    struct Lesung {
        std::shared_ptr<const GeleseneBilddatei> datei;
        bool neu = true; // read now, not taken from before
    };
    Lesung lesen(const std::filesystem::path& pfad, platform::Millis jetzt);
    void vergessen(); // every read is forgotten

    static constexpr platform::Millis kNachsehen = 100;

private:
    struct Stand {
        unsigned long long geraet = 0, knoten = 0;
        long long groesse = 0, geaendertSek = 0, geaendertNsek = 0, umgestelltSek = 0, umgestelltNsek = 0;
        friend bool operator==(const Stand&, const Stand&) = default;
    };
    static std::optional<Stand> standVon(const std::filesystem::path& pfad);
    struct Eintrag {
        std::optional<Stand> stand;
        platform::Millis nachgesehen = 0;
        std::shared_ptr<const GeleseneBilddatei> datei;
    };
    // Many different files would fill the memory: beyond this many the reads start anew.
    static constexpr std::size_t kHoechstens = 256;
    std::unordered_map<std::string, Eintrag> dateien_;
};

} // namespace korvant::plant
