/*
 * Reads and replaces small files whole, reporting failure through the return value.
 */
#include "core/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

bool TextFile::Read(const std::string& path, std::string& text, std::size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(maxBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(maxBytes));
    // Cuts the buffer to the bytes actually read; a file longer than maxBytes is truncated without
    // an error.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

bool TextFile::WriteAtomically(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Buffered data may fail only when flushed, so the stream is tested after this.
        out.flush();
        if (!out)
        {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The inner scope has closed the stream by now, so the complete file is what gets renamed.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string TextFile::FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // "saves/a.txt" gives "saves", while "/a.txt" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
