#pragma once

#include <optional>
#include <string>

// Command line of the checksum tool: checksum [-d] [-v] -p PART FILE.
struct ChecksumOptions {
    bool writeChecksum = false; // -d: store the checksum in word 7 of the image
    bool verbose = false;       // -v: report every word as it is added
    std::string part;           // -p
    std::string file;

    // Reads argv[1..argc-1]. Returns nothing and sets error to a one-line reason when the
    // command line is incomplete or names an unknown option or part.
    static std::optional<ChecksumOptions> Parse(int argc, char** argv, std::string& error);
    // The parts whose boot ROM checks the vector-table sum.
    static bool IsKnownPart(const std::string& part);
    static const char* KnownParts();
};
