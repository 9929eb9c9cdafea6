#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veskdll {

// Texts handed to and taken from callers' buffers.
class TextBuffer {
public:
    // Copies `text`, cut to `size` - 1 characters, with a terminating NUL. A null buffer or a size
    // of 0 or less writes nothing and fails.
    static bool copyOut(std::string_view text, char* buffer, int32_t size);
    // Copies `text` whole with a terminating NUL; when it does not fit, an empty text (where the
    // buffer takes one) and false: a cut path would name another file.
    static bool copyWhole(std::string_view text, char* buffer, int32_t size);
    // The text of a caller's field of `length` bytes, up to the first NUL.
    static std::string readField(const char* field, int32_t length);
};

} // namespace veskdll
