#pragma once
// What the other parts of the program use of the bookings, logbook, printing and export.
namespace korvant::bookings {

class BookingsApi {
public:
    virtual ~BookingsApi() = default;
    virtual void Datenbegrenzung() = 0;
    virtual void ListeLaden() = 0;

    // The running number the next booking in the bookings grid takes: ListeLaden leaves it
    // at the rows loaded plus one; a live booking is numbered with it, then adds one.
    int Buchungszaehler = 0;
    int Zeilenabstand = 250, RandLinks = 1000, RandOben = 1000;
    // True while Datenbegrenzung rewrites "daten.dat". The booking writer appends nothing
    // then (the module keeps the booking and offers it again), so the two never write the
    // file at the same time.
    bool Begrenzunglaeuft = false;
};

} // namespace korvant::bookings
