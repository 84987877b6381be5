#pragma once

#include <string>

// Dates of values as text: the engine's own form and ISO 8601 for JSON.
namespace platform::valuedates {

// Whether the milliseconds since 1970 name a date at all (finite and within
// 100,000,000 days of it).
bool validDate(double ms);

// "Thu Jan 1 00:00:00 GMT+0000 1970"; "Invalid Date" for none.
std::string dateText(double ms);

// "1970-01-01T00:00:00.000Z" (six digits and a sign outside years 0 to 9999);
// "Invalid Date" for none.
std::string dateIso(double ms);

// The short date a person reads, in local time: day/month/year without
// leading zeros and, with the time, the hour on a 12-hour clock, two-digit
// minutes and " AM" or " PM" ("31/12/2026 7:55 PM"; noon and the hour after
// it are PM, midnight and the hour after it AM); "" for none. The date text
// of a device that offers no format of its own, and the emulated phone's.
std::string shortLocalDate(double ms, bool withTime);

}  // namespace platform::valuedates
