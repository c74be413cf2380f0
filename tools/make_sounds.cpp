// Writes the interface sounds: <out>/click.wav, seen.wav, whoosh.wav.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "generators/SoundSynth.h"
#include "generators/ToolArguments.h"
#include "generators/WavFile.h"

int main(int argc, char** argv) {
    // --out folder for the sounds.
    try {
        // Required returns a copy, so the path does not depend on the temporary ToolArguments,
        // which is gone after this line.
        const std::filesystem::path out = ToolArguments(argc, argv, {"out"}).Required("out");
        // The name picks the sound and also forms its file name; Write creates the folder if
        // needed.
        for (const char* name : {"click", "seen", "whoosh"})
            WavFile::Write(out / (std::string(name) + ".wav"), WavFile::Quantise(SoundSynth::Named(name)),
                           SoundSynth::kFrequency);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
