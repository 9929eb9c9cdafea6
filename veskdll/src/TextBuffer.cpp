/*
 * Copies text into and out of fixed-size char buffers, where `size` and `length` count the whole
 * buffer.
 */
#include "TextBuffer.h"

#include <algorithm>
#include <cstring>

namespace veskdll {

bool TextBuffer::copyOut(std::string_view text, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) {
        return false;
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return true;
}

bool TextBuffer::copyWhole(std::string_view text, char* buffer, int32_t size) {
    // Testing `size` first keeps a negative one from becoming huge in the cast.
    const bool fits = size > 0 && text.size() < static_cast<std::size_t>(size);
    return copyOut(fits ? text : std::string_view(""), buffer, size) && fits;
}

std::string TextBuffer::readField(const char* field, int32_t length) {
    // Without a NUL the whole field is taken.
    const auto end = std::find(field, field + length, '\0');
    return std::string(field, end);
}

} // namespace veskdll
