// The fixture of scripts/lint's format and include checks, formatted as .clang-format says. It uses std::pair
// and includes only <map>, which brings <utility> in libstdc++ but not by the standard's word: the include
// check must ask this file for <utility>, and pass it once <utility> is added; the format check must pass it,
// and name its copies with the lines of format-cases.tsv that are out of form.
#include <map>

std::pair<int, int> PlantedPair() {
    return {1, 2};
}
