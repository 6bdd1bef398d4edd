// The platform's character classification, at this program's import of GetStringTypeW (the parsers are
// linked in): refusing to answer while a RefusedClassification lives, and watched while a
// WatchedClassification lives.
#pragma once

#include <string>

class RefusedClassification {
  public:
    RefusedClassification();
    ~RefusedClassification();
    RefusedClassification(const RefusedClassification&) = delete;
    RefusedClassification& operator=(const RefusedClassification&) = delete;
    // False when the calls could not be watched (the program does not import GetStringTypeW).
    bool active() const;
    // The calls refused so far.
    int refused() const;
};

// Each call answered as the platform answers it, and noted: "type,count:units" a line, the units being
// those the count hands over, in hexadecimal.
class WatchedClassification {
  public:
    WatchedClassification();
    ~WatchedClassification();
    WatchedClassification(const WatchedClassification&) = delete;
    WatchedClassification& operator=(const WatchedClassification&) = delete;
    bool active() const;
    std::wstring calls() const;
};
