// The platform's character classification refusing to answer: GetStringTypeW fails for every unit while a
// RefusedClassification lives, through this program's import table (the parsers are linked in).
#pragma once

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
