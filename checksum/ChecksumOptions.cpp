#include "ChecksumOptions.h"

#include <string_view>

std::optional<ChecksumOptions> ChecksumOptions::Parse(int argc, char** argv, std::string& error) {
    ChecksumOptions options;
    bool optionsEnded = false;
    bool havePart = false;
    bool haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "-d") {
            options.writeChecksum = true;
        } else if (!optionsEnded && argument == "-v") {
            options.verbose = true;
        } else if (!optionsEnded && argument == "-p") {
            if (i + 1 >= argc) {
                error = "option -p needs a part name";
                return std::nullopt;
            }
            options.part = argv[++i];
            havePart = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            error = "unknown option \"" + std::string(argument) + "\"";
            return std::nullopt;
        } else if (haveFile) {
            error = "more than one image file given";
            return std::nullopt;
        } else {
            options.file = std::string(argument);
            haveFile = true;
        }
    }
    if (!havePart) {
        error = "no part given (-p PART)";
        return std::nullopt;
    }
    if (!IsKnownPart(options.part)) {
        error = "unknown part \"" + options.part + "\"; known parts: " + KnownParts();
        return std::nullopt;
    }
    if (!haveFile) {
        error = "no image file given";
        return std::nullopt;
    }
    return options;
}

bool ChecksumOptions::IsKnownPart(const std::string& part) {
    return part == "LPC1857";
}

const char* ChecksumOptions::KnownParts() {
    return "LPC1857";
}
