/*
 * Runs the speech program as a child process, feeds it text through one pipe and collects its WAVE
 * output through another. Speak writes the text, closes that pipe, reads to the end, waits for the
 * child and only then parses the bytes. The order of the closes matters, since a reader sees the
 * end of a pipe only once no write end is open. Descriptor objects own the pipe ends, so they also
 * close when Speak throws.
 */
#include "SpeechSynth.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reads little-endian bytes whatever the host's order. The caller must ensure that at + 3 is
// inside the buffer.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

/// Closes a pipe end once, whatever happens.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        // Marks the end as closed, so the destructor cannot close a number that the system has
        // since given to another file.
        fd_ = -1;
    }

private:
    int fd_;
};

}  // namespace

std::string SpeechSynth::VoiceFor(const std::string& language) {
    if (language == "en") return "en";
    if (language == "zh") return "cmn";
    throw std::invalid_argument("no voice for the language \"" + language + "\" (en, zh)");
}

SpeechSynth::Speech SpeechSynth::ParseStream(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("the speech output is not a WAVE stream");
    Speech speech;
    int channels = 0, bits = 0;
    // After the 12-byte RIFF header come chunks, each with a 4-byte name, a 4-byte size and a
    // body. The condition keeps the name and size readable.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Read32(bytes, at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && at + 8 + 16 <= bytes.size()) {
            channels = Read16(bytes, at + 10);
            speech.frequency = static_cast<int>(Read32(bytes, at + 12));
            bits = Read16(bytes, at + 22);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The format chunk must come first: without it both values are still 0 and this
            // throws.
            if (channels != 1 || bits != 16) throw std::runtime_error("the speech output is not 16-bit mono");
            // An odd last byte is dropped, since a sample needs two.
            for (size_t i = at + 8; i + 1 < bytes.size(); i += 2)
                speech.samples.push_back(static_cast<int16_t>(Read16(bytes, i)));
            return speech;
        }
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error("the speech output has no samples");
}

SpeechSynth::Speech SpeechSynth::Speak(const std::string& voice, const std::string& text) const {
    int input[2], output[2];
    if (::pipe(input) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // Wrapped at once, so a failure of the second pipe still closes both ends of the first.
    Descriptor inputRead(input[0]), inputWrite(input[1]);
    if (::pipe(output) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    Descriptor outputRead(output[0]), outputWrite(output[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputRead.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, outputWrite.get(), 1);
    // If the child kept this write end, it would never see the end of its own input.
    posix_spawn_file_actions_addclose(&actions, inputWrite.get());
    posix_spawn_file_actions_addclose(&actions, outputRead.get());
    std::vector<std::string> arguments{program_, "-v", voice, "--stdout"};
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn call returns its error number rather than setting errno.
    if (spawned != 0)
        throw std::runtime_error("cannot run " + program_ + " (" + std::strerror(spawned) +
                                 "); install espeak-ng, e.g. with scripts/setup");
    inputRead.Close();
    // While the parent held this write end, the read loop below would never reach end of file.
    outputWrite.Close();

    // The texts are short, far below what a pipe holds, so writing all first cannot block.
    const std::string spoken = text + "\n";
    for (size_t written = 0; written < spoken.size();) {
        const ssize_t n = ::write(inputWrite.get(), spoken.data() + written, spoken.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    inputWrite.Close();
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (ssize_t n; (n = ::read(outputRead.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    int status = 0;
    // Waits only after the output is drained, because a child blocked on a full pipe would not
    // exit.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // The exit code means something only when the child exited normally, so that is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program_ + " failed for the voice \"" + voice + "\"");
    Speech speech = ParseStream(bytes);
    if (speech.samples.empty()) throw std::runtime_error(program_ + " said nothing for \"" + text + "\"");
    return speech;
}
