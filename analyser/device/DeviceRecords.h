#pragma once
// The device library's records and codes as the program passes them on: frame and bus status
// records, frame-kind bits, receive window messages, display hints. This room alone calls the
// library; the rooms above see its records through this header and cannot reach its operations.

#include "veskdll/VeskRecords.h"
