#pragma once

#include <cstddef>

class CDfuDevice;
class QIODevice;
class QString;

enum class DfuImageLoad {
    Loaded,
    TooLarge,   // needs more blocks than the image tables hold
    ReadFailed, // the file could not be read
};

enum class DfuImageFileCheck {
    Usable,
    CannotOpen, // not there, or not to be read and written
    TooLarge,   // longer than MaxDfuImageFileSize
};

// The longest file whose blocks fit the image tables: the read that ends the file counts as a
// block of its own.
std::size_t MaxDfuImageFileSize();

// Reads the firmware image from `file` into the device's image tables as the transfer sends it:
// the tables zeroed, then one block of 128 bytes per read up to and including the first read
// that returns fewer (so a file of L bytes gives L / 128 + 1 blocks, the last one zero-filled),
// then the CRC of each block. A file that needs more blocks than the tables hold is refused
// without reading past them. On failure the block count is 0. Not while a transfer runs.
DfuImageLoad LoadDfuImage(QIODevice& file, CDfuDevice& device);

// Whether the file at `path` can be examined and sent: the checksum tool reads it and writes its
// checksum into it, and its blocks must fit the image tables. Opens the file without creating or
// changing it; when it cannot be opened, `reason` gets the system's reason.
DfuImageFileCheck CheckDfuImageFile(const QString& path, QString& reason);
