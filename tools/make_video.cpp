// Writes the seat-back clip as YUV4MPEG2 and its descriptor: <out>/seatback.y4m, seatback.video.json.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "generators/SeatbackAnimation.h"
#include "generators/ToolArguments.h"
#include "generators/Y4mWriter.h"

int main(int argc, char** argv) {
    // --out folder for the clip and its descriptor.
    try {
        const std::filesystem::path out = ToolArguments(argc, argv, {"out"}).Required("out");
        using Animation = SeatbackAnimation;
        // Opening the clip first also creates the output folder, which the descriptor's plain
        // ofstream below would not do.
        Y4mWriter video(out / "seatback.y4m", Animation::kWidth, Animation::kHeight, Animation::kFps);
        // Each frame must hold kWidth × kHeight × 3 bytes, or AddFrame throws and no descriptor is
        // written.
        for (int frame = 0; frame < Animation::kFrames; ++frame) video.AddFrame(Animation::Frame(frame));
        // The ordered JSON type keeps the keys in the order listed; the values come from the same
        // constants as the clip, so the two agree.
        const nlohmann::ordered_json descriptor{{"frames", Animation::kFrames}, {"fps", Animation::kFps},
                                                {"width", Animation::kWidth},   {"height", Animation::kHeight},
                                                {"file", "seatback.y4m"}};
        std::ofstream json(out / "seatback.video.json");
        json << descriptor.dump(2) << "\n";
        // One check covers both a failed open and a failed write.
        if (!json) throw std::runtime_error("cannot write the video descriptor");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_video: %s\n", error.what());
        return 1;
    }
    return 0;
}
