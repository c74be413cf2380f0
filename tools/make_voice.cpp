// Speaks every clip of the narration list in each language: <out>/<lang>/<key>.wav.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "generators/NarrationList.h"
#include "generators/SpeechSynth.h"
#include "generators/TextFile.h"
#include "generators/ToolArguments.h"
#include "generators/WavFile.h"

int main(int argc, char** argv) {
    // --list the narration list (JSON), --out folder, --espeak the speech program.
    try {
        const ToolArguments arguments(argc, argv, {"list", "out", "espeak"});
        const std::filesystem::path out = arguments.Required("out");
        // The list is read and parsed before any folder is removed, so an unreadable list leaves
        // the earlier clips in place.
        const auto clips = NarrationList::Parse(TextFile::Read(arguments.Required("list")));
        const SpeechSynth speech(arguments.Get("espeak", "espeak-ng"));
        for (const char* language : {"en", "zh"}) {
            // Clears clips whose keys have left the list; Write creates the folder again with the
            // first clip.
            std::filesystem::remove_all(out / language);
            for (const auto& clip : clips) {
                const SpeechSynth::Speech spoken = speech.Speak(SpeechSynth::VoiceFor(language), clip.texts.at(language));
                // The sample rate comes from the synthesiser with the samples, so the header
                // matches the speech without a fixed rate here.
                WavFile::Write(out / language / (clip.key + ".wav"), spoken.samples, spoken.frequency);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_voice: %s\n", error.what());
        return 1;
    }
    return 0;
}
