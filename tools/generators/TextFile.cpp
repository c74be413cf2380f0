/*
 * Copies a file's bytes unchanged into one string; binary mode keeps line endings as stored.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string TextFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
