#pragma once
// The process's resident set, read from /proc.

#include <unistd.h>

#include <cstdio>

// Resident bytes of this process; 0 when /proc cannot be read.
inline long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}
