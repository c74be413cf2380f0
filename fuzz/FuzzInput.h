#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// The fuzzer's bytes as the text a reader is handed.
inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Stops the run with a message libFuzzer reports as a crash, keeping the input.
[[noreturn]] void FuzzFail(const std::string& what, const std::string& input);
