#pragma once
// Deterministic person records for the benchmarks: the same seed gives the same records on every
// machine (own PRNG and arithmetic, no <random> distributions). Columns:
//   ID           Integer, 1..n in order
//   FirstName    String, one of 2,000 distinct names (FirstNames())
//   LastName     String, two or three syllables (many distinct values)
//   Gender       Boolean
//   DateOfBirth  DateTime, a date between 1 January 1940 and 31 December 2005 (days since
//                30 December 1899, no time part)
//   Country      Integer, 1..250
// Usage:
//   TPersonsGenerator gen;                  // fixed default seed
//   for (int i = 0; i < n; ++i) { const TPerson& p = gen.Next(); ... }
// The views in TPerson stay valid until the next call of Next().
// The card benchmarks show more of a person; TPersonDetails derives those texts from a TPerson alone
// (no further random numbers, so the sequence above stays the same):
//   TPersonDetails d(p);                    // d.FullName, d.NickName, d.Email, d.HomePhone, ...
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TPerson {
  std::int32_t ID = 0;
  std::string_view FirstName;
  std::string_view LastName;
  bool Gender = false;
  double DateOfBirth = 0;
  std::int32_t Country = 0;
};

// The texts a person card shows beyond TPerson, made from the person's own fields.
struct TPersonDetails {
  std::string FullName;   // "FirstName LastName"
  std::string NickName;   // the first name's beginning doubled: "Benben"
  std::string Email;      // "firstname.lastname@example.org", lower case
  std::string HomePhone;  // "(5xx) xxx-xxxx" from the ID
  std::string Address;    // "<n> <street>, <town>" from the ID and the country
  std::string Biography;  // one sentence of about 80 characters

  explicit TPersonDetails(const TPerson& APerson) {
    const std::string first(APerson.FirstName), last(APerson.LastName);
    FullName = first + " " + last;
    const size_t head = std::min<size_t>(first.size(), 3);
    NickName = first.substr(0, head) + Lower(first.substr(0, head));
    Email = Lower(first) + "." + Lower(last) + "@example.org";
    const std::uint32_t id = static_cast<std::uint32_t>(APerson.ID);
    HomePhone =
        "(5" + Digits(id % 100, 2) + ") " + Digits(id / 100 % 1000, 3) + "-" + Digits(id * 7919 % 10000, 4);
    static const char* const streets[8] = {"Oak Street", "Mill Lane",   "High Road",  "Park Avenue",
                                           "Lake Drive", "Church Walk", "Bridge Way", "Station Road"};
    static const char* const towns[8] = {"Northby",   "Easton", "Westfield", "Southam",
                                         "Ridgeford", "Marlow", "Ashcombe",  "Kelsey"};
    Address = std::to_string(1 + id % 199) + " " + streets[id % 8] + ", " + towns[APerson.Country % 8];
    Biography = first + " grew up in country " + std::to_string(APerson.Country) +
                " and has kept a card in this file since record " + std::to_string(APerson.ID) + ".";
  }

private:
  static std::string Lower(std::string AText) {
    for (char& c : AText)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return AText;
  }
  static std::string Digits(std::uint32_t AValue, int ACount) {
    std::string text(static_cast<size_t>(ACount), '0');
    for (int i = ACount - 1; i >= 0; --i, AValue /= 10)
      text[static_cast<size_t>(i)] = static_cast<char>('0' + AValue % 10);
    return text;
  }
};

class TPersonsGenerator {
public:
  static constexpr std::uint64_t DefaultSeed = 0x5EED2024ULL;
  static constexpr int FirstNameCount = 2000;
  // 1940-01-01 and 2005-12-31 as days since 30 December 1899.
  static constexpr int FirstBirthDay = 14611;
  static constexpr int LastBirthDay = 38717;

  explicit TPersonsGenerator(std::uint64_t ASeed = DefaultSeed) : FState(ASeed) {}

  const TPerson& Next() {
    FPerson.ID = ++FCount;
    FPerson.FirstName = FirstNames()[Below(FirstNameCount)];
    FLastName.clear();
    int syllables = 2 + static_cast<int>(Below(2));
    for (int i = 0; i < syllables; ++i) FLastName += LastSyllables()[Below(LastSyllables().size())];
    FLastName[0] = static_cast<char>(FLastName[0] - 'a' + 'A');
    FPerson.LastName = FLastName;
    FPerson.Gender = (Random() & 1) != 0;
    FPerson.DateOfBirth = FirstBirthDay + static_cast<double>(Below(LastBirthDay - FirstBirthDay + 1));
    FPerson.Country = 1 + static_cast<std::int32_t>(Below(250));
    return FPerson;
  }

  // The 2,000 distinct first names: 50 beginnings x 40 endings.
  static const std::vector<std::string>& FirstNames() {
    static const std::vector<std::string> names = [] {
      static const char* heads[50] = {"Al",  "Ben", "Car", "Dan", "El",  "Fen", "Gar",  "Hal", "Is",  "Jor",
                                      "Kal", "Lor", "Mar", "Nor", "Ol",  "Per", "Quin", "Ros", "Sar", "Tor",
                                      "Ul",  "Val", "Wen", "Xan", "Yor", "Zel", "Ad",   "Bri", "Cor", "Dor",
                                      "Em",  "Fal", "Gil", "Hen", "Ir",  "Jas", "Kel",  "Lin", "Mel", "Nat",
                                      "Or",  "Pal", "Ren", "Sil", "Tam", "Ur",  "Vin",  "Wil", "Yan", "Zor"};
      static const char* tails[40] = {"a",   "o",  "an",  "en",  "in",  "on",  "ia",  "ina",  "ella", "ette",
                                      "ius", "us", "ard", "ert", "ric", "win", "ton", "ley",  "ny",   "ie",
                                      "is",  "as", "os",  "ar",  "er",  "or",  "ald", "bert", "da",   "dra",
                                      "nia", "ra", "ro",  "ta",  "to",  "vin", "van", "wyn",  "mond", "rick"};
      std::vector<std::string> all;
      all.reserve(FirstNameCount);
      for (const char* h : heads)
        for (const char* t : tails) all.push_back(std::string(h) + t);
      return all;
    }();
    return names;
  }

private:
  static const std::array<std::string_view, 32>& LastSyllables() {
    static const std::array<std::string_view, 32> syllables = {
        "ber",  "dal",  "fen", "gro", "hol",   "kin", "lan",  "mor",  "nes",  "pet", "ros",
        "sch",  "ter",  "van", "wal", "zim",   "ack", "ell",  "ing",  "ott",  "man", "son",
        "berg", "feld", "ham", "ley", "stein", "ton", "wood", "ford", "hart", "lund"};
    return syllables;
  }

  // splitmix64.
  std::uint64_t Random() {
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t ABound) { return Random() % ABound; }

  std::uint64_t FState;
  std::int32_t FCount = 0;
  TPerson FPerson;
  std::string FLastName;
};
