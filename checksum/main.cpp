// checksum: makes an LPC18xx firmware image bootable. The boot ROM starts an image only when the
// first eight words of its vector table add up to zero, so word 7 must hold the difference.
//
//   checksum [-d] [-v] -p PART FILE
//     -d  write the checksum into word 7 of FILE; without it FILE is left unchanged
//     -v  print "Adding 0x%08x" for each of words 0 to 6
//     -p  the target part (LPC1857)
//
// The updater runs it with -d on whatever file the user picked, so -d writes only into a file
// whose vector table fits the part; any other file is left as it was.
//
// The report goes to standard output in one write, and only once every step has succeeded, so
// whoever reads it never sees the words of an image whose checksum could not be stored. Messages
// do not repeat the file name: a name like "Adding 0x10008000.bin" would look like a report.

#include "ChecksumOptions.h"
#include "VectorTable.h"

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage = "usage: checksum [-d] [-v] -p PART FILE";

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::optional<VectorTable> ReadVectorTable(std::FILE* image, std::string& error) {
    std::array<unsigned char, VectorTable::kBytes> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), image) != bytes.size()) {
        error = std::ferror(image) != 0 ? SystemError("cannot read the image")
                                        : "the image is shorter than its 32-byte vector table";
        return std::nullopt;
    }
    return VectorTable(bytes);
}

bool WriteChecksum(std::FILE* image, std::uint32_t checksum, std::string& error) {
    const auto bytes = VectorTable::LittleEndian(checksum);
    if (std::fseek(image, static_cast<long>(VectorTable::kChecksumOffset), SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), image) != bytes.size() ||
        std::fflush(image) != 0) {
        error = SystemError("cannot write the checksum");
        return false;
    }
    return true;
}

// Reads the vector table and, when asked, stores its checksum; the file is closed either way.
std::optional<VectorTable> ProcessImage(const ChecksumOptions& options, std::string& error) {
    std::FILE* image = std::fopen(options.file.c_str(), options.writeChecksum ? "r+b" : "rb");
    if (image == nullptr) {
        error = SystemError(options.writeChecksum ? "cannot open the image for writing"
                                                  : "cannot open the image");
        return std::nullopt;
    }
    std::optional<VectorTable> table = ReadVectorTable(image, error);
    if (table && options.writeChecksum && !table->FitsLpc1857()) {
        error = "not a firmware image for " + options.part + "; the file is left unchanged";
        table.reset();
    }
    if (table && options.writeChecksum && !WriteChecksum(image, table->Checksum(), error)) {
        table.reset();
    }
    if (std::fclose(image) != 0 && table && options.writeChecksum) {
        error = SystemError("cannot write the checksum");
        table.reset();
    }
    return table;
}

std::string Report(const VectorTable& table, const ChecksumOptions& options) {
    std::string report;
    char line[64];
    if (options.verbose) {
        for (std::size_t i = 0; i < VectorTable::kChecksumWord; ++i) {
            std::snprintf(line, sizeof line, "Adding 0x%08" PRIx32 "\n", table.Word(i));
            report += line;
        }
    }
    if (options.writeChecksum) {
        std::snprintf(line, sizeof line, "Checksum 0x%08" PRIx32 " written to word 7\n",
                      table.Checksum());
    } else {
        std::snprintf(line, sizeof line, "Checksum 0x%08" PRIx32 " (file not changed)\n",
                      table.Checksum());
    }
    return report + line;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<ChecksumOptions> options = ChecksumOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "checksum: %s\n%s\n", error.c_str(), kUsage);
        return 2;
    }
    const std::optional<VectorTable> table = ProcessImage(*options, error);
    if (!table) {
        std::fprintf(stderr, "checksum: %s\n", error.c_str());
        return 1;
    }
    const std::string report = Report(*table, *options);
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "checksum: %s\n", SystemError("cannot print the report").c_str());
        return 1;
    }
    return 0;
}
