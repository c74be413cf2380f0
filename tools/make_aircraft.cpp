// Writes the aircraft model of the overview as an OBJ file.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "generators/AircraftModel.h"
#include "generators/ToolArguments.h"

int main(int argc, char** argv) {
    // --out the OBJ file.
    try {
        const ToolArguments arguments(argc, argv, {"out"});
        AircraftModel::Build().WriteObj(arguments.Required("out"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_aircraft: %s\n", error.what());
        return 1;
    }
    return 0;
}
