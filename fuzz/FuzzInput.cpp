#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

void FuzzFail(const std::string& what, const std::string& input) {
    std::fprintf(stderr, "invariant broken: %s\ninput (%zu bytes):\n%s\n", what.c_str(), input.size(), input.c_str());
    std::abort();
}
