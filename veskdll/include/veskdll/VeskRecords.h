/*
 * VeskDLL's records and codes: the frame, bus status and bit timing records, the frame-kind and
 * timing option bits, the receive window's messages and display hints, the status codes and the
 * interface class identifier. The operations that use them are in veskdll/VeskDLL.h; a program
 * part that only passes records on includes this header alone.
 */
#ifndef VESKDLL_VESKRECORDS_H
#define VESKDLL_VESKRECORDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Frame-kind byte. */
#define FRAME_KIND_REMOTE 0x01u
#define FRAME_KIND_EXTENDED 0x02u
#define FRAME_KIND_VALID 0x04u
#define FRAME_KIND_TX 0x10u
/* Clears bits 3 and 4: the result is the format, 4 to 7. */
#define FRAME_KIND_FORMAT_MASK 0xE7u

/* Timing options byte of ReadBusTiming / WriteBusTiming. */
#define TIMING_OPT_ART 0x01u
#define TIMING_OPT_ABOR 0x02u

/* Messages to the receive window (WM_USER is 0x400). */
#define WM_RX_FRAME_TIME 0x496u
#define WM_RX_STATUS 0x4A0u
#define WM_RX_FRAME 0x4AAu

/* Display hints carried with frame messages. */
#define DISPLAY_HINT_SHOW 0
#define DISPLAY_HINT_STORE 2

/* Status codes. */
#define VESK_STATUS_OK 0x00u
#define VESK_STATUS_BAD_ARGUMENT 0x01u
#define VESK_STATUS_NOT_OPEN 0x02u
#define VESK_STATUS_NO_TIMING 0x03u
#define VESK_STATUS_NO_DEVICE 0x04u
#define VESK_STATUS_ALREADY_OPEN 0x05u /* this process has a device open already */
#define VESK_STATUS_LOCK_FAILED 0x06u  /* the device's in-use lock could not be made */
#define VESK_STATUS_IN_CALLBACK 0x07u  /* called from the receive window, where it may not be */
#define VESK_STATUS_NOT_SAVED 0x08u    /* the device took it; its settings file was not written */
#define OPEN_DEVICE_IN_USE 0x11u

/* Text lengths the callers' buffers are sized for. */
#define VESK_DEVICE_SERIAL_MAX 10

#pragma pack(push, 1)

/* One CAN frame, 32 bytes, little-endian. */
typedef struct CanFrameRecord {
    uint8_t kind;       /* 0: FRAME_KIND_* bits */
    uint8_t filler1[3]; /* 1 */
    uint32_t id;        /* 4: 11 or 29 bits */
    uint8_t dlc;        /* 8: 0 to 8 */
    uint8_t data[8];    /* 9 */
    uint8_t filler2[7]; /* 17 */
    uint64_t timestamp; /* 24: low word microseconds within the second, high word seconds */
} CanFrameRecord;

/* Bus error status, 14 bytes. */
typedef struct BusStatusRecord {
    uint8_t tec;
    uint8_t rec;
    uint8_t lec;
    uint8_t errorMode;
    uint16_t stuffErrors;
    uint16_t formErrors;
    uint16_t ackErrors;
    uint16_t bitErrors;
    uint16_t crcErrors;
} BusStatusRecord;

/* Bit timing, 5 bytes. */
typedef struct BitTimingRecord {
    uint8_t btr;    /* baud-rate prescaler minus one */
    uint8_t sjw;    /* 0 to 3 */
    uint8_t tseg1;  /* 1 to 15 */
    uint8_t tseg2;  /* 0 to 7 */
    uint8_t clkDiv; /* index 0 to 7 of the dividers 1, 2, 3, 5, 9, 17, 33, 65 */
} BitTimingRecord;

/* Companion block of the bit timing, 12 bytes; callers send zeros and ignore what comes back. */
typedef struct BusTimingExtra {
    uint32_t word0;
    uint32_t word1;
    uint8_t byte8;
    uint8_t filler[3];
} BusTimingExtra;

#pragma pack(pop)

typedef struct VeskGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} VeskGuid;

#ifdef __cplusplus
} /* extern "C" */

#include <cstddef>
static_assert(sizeof(CanFrameRecord) == 32);
static_assert(offsetof(CanFrameRecord, kind) == 0);
static_assert(offsetof(CanFrameRecord, id) == 4);
static_assert(offsetof(CanFrameRecord, dlc) == 8);
static_assert(offsetof(CanFrameRecord, data) == 9);
static_assert(offsetof(CanFrameRecord, timestamp) == 24);
static_assert(sizeof(BusStatusRecord) == 14);
static_assert(offsetof(BusStatusRecord, stuffErrors) == 4);
static_assert(offsetof(BusStatusRecord, crcErrors) == 12);
static_assert(sizeof(BitTimingRecord) == 5);
static_assert(offsetof(BitTimingRecord, clkDiv) == 4);
static_assert(sizeof(BusTimingExtra) == 12);
static_assert(offsetof(BusTimingExtra, byte8) == 8);
#else
_Static_assert(sizeof(CanFrameRecord) == 32, "CanFrameRecord is 32 bytes");
_Static_assert(sizeof(BusStatusRecord) == 14, "BusStatusRecord is 14 bytes");
_Static_assert(sizeof(BitTimingRecord) == 5, "BitTimingRecord is 5 bytes");
_Static_assert(sizeof(BusTimingExtra) == 12, "BusTimingExtra is 12 bytes");
#endif

#endif /* VESKDLL_VESKRECORDS_H */
