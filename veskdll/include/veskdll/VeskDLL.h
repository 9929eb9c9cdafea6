/*
 * VeskDLL: device-access library of the Vesk USB-to-CAN interface.
 *
 * C linkage, no toolkit. Every operation may be called from any thread; received frames and
 * status records are handed to the registered receive window from the library's own threads.
 *
 * ELF has no ordinals; the operations carry the prefix VeskDLL_ and keep their ordinals here:
 *
 *   ord  operation                 ord  operation
 *     1  RegisterRxWindow           15  RequestErrorStatus
 *     2  ShutdownLibrary            20  SetAutoResponse
 *     3  GetDeviceCount             21  GetDeviceInterfaceGuid
 *     4  OpenDevice                 22  SetRxHold
 *     5  CloseDevice                24  SetPeriodicInterval
 *     6  WriteBusTiming             26  GetDeviceName
 *     7  ReadBusTiming              28  GetDeviceInstanceId
 *     8  CalcBusTiming              29  SetPeriodicFrame
 *     9  GetBitRate                 30  EnablePeriodicFrame
 *    10  GetSamplePoint
 *    11  StartDevice
 *    12  SendFrame
 *    13  GetDeviceSerial
 *    14  WriteDeviceSerial
 *
 * Of the operations, only RegisterRxWindow, ShutdownLibrary, OpenDevice, CloseDevice and
 * StartDevice wait for the library's threads; all others return at once.
 *
 * Status results: 0 success, otherwise a code. Operations whose result callers may ignore still
 * report bad arguments with VESK_STATUS_BAD_ARGUMENT and do nothing else.
 */
#ifndef VESKDLL_VESKDLL_H
#define VESKDLL_VESKDLL_H

#include "veskdll/VeskRecords.h"

#include <stdint.h>

#if defined(VESKDLL_BUILDING)
#define VESKDLL_API __attribute__((visibility("default")))
#else
#define VESKDLL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The receive window as this platform gives it: the library calls `deliver` from its own
 * threads with WM_RX_FRAME / WM_RX_FRAME_TIME (record: CanFrameRecord) or WM_RX_STATUS
 * (record: BusStatusRecord). The record is valid only until `deliver` returns; `hint` is a
 * DISPLAY_HINT_* value for frames and 0 for status. This library sends every frame as
 * WM_RX_FRAME_TIME, time-stamped from StartDevice(1). `deliver` must not call back into the
 * library and must not wait for a thread that may be calling the library. Calls from it never
 * wait for its own thread: WriteBusTiming and WriteDeviceSerial return VESK_STATUS_IN_CALLBACK,
 * OpenDevice VESK_STATUS_ALREADY_OPEN, CloseDevice and ShutdownLibrary do nothing, StartDevice
 * returns without waiting.
 */
typedef void (*VeskRxDeliver)(void* context, uint32_t message, const void* record, int32_t hint);
typedef struct VeskRxWindow {
    VeskRxDeliver deliver;
    void* context;
} VeskRxWindow;

/* 1: the library copies *window; NULL (or a NULL deliver) unregisters. Returns once no call of
 * the previous window is running any more. */
VESKDLL_API void VeskDLL_RegisterRxWindow(const VeskRxWindow* window);
/* 2: stops delivery and joins the library's threads; the devices stay open until CloseDevice.
 * Until then the operations that need the device's thread return VESK_STATUS_NOT_OPEN. */
VESKDLL_API void VeskDLL_ShutdownLibrary(void);
/* 3 */
VESKDLL_API uint8_t VeskDLL_GetDeviceCount(int32_t* count);
/* 4: 0 open, OPEN_DEVICE_IN_USE while another process holds the device, other codes failed
 * (VESK_STATUS_NO_DEVICE for a bad index, VESK_STATUS_ALREADY_OPEN while this process has a
 * device open). Opening reboots the device: settings written since its last boot take effect,
 * read anew from its settings file (another process may have written them) unless this process
 * wrote settings the file could not take. */
VESKDLL_API uint8_t VeskDLL_OpenDevice(int32_t index);
/* 5: stops the device and joins its thread; nothing is delivered after it returns. */
VESKDLL_API void VeskDLL_CloseDevice(void);
/* 6: stored in the device, applied at its next boot. VESK_STATUS_NOT_SAVED: stored, but its
 * settings file could not be written, so other processes and later runs do not see it. */
VESKDLL_API uint8_t VeskDLL_WriteBusTiming(BitTimingRecord timing, BusTimingExtra extra,
                                           uint8_t options);
/* 7: the timing the device runs with. */
VESKDLL_API uint8_t VeskDLL_ReadBusTiming(BitTimingRecord* timing, BusTimingExtra* extra,
                                          uint8_t* options);
/* 8: an exact timing for `bitRate` bit/s with the sample point nearest 87.5 %; not 0 = none. */
VESKDLL_API uint8_t VeskDLL_CalcBusTiming(int32_t bitRate, BitTimingRecord* timing);
/* 9: the bit rate of a timing in kbit/s, rounded. */
VESKDLL_API uint8_t VeskDLL_GetBitRate(int32_t* kbps, BitTimingRecord timing);
/* 10: the sample point of a timing in percent; 0 for an invalid timing. */
VESKDLL_API uint8_t VeskDLL_GetSamplePoint(float* percent, BitTimingRecord timing);
/* 11: 1 starts capture (time stamps count from here; again while running changes nothing), 0 stops
 * it. Returns once the device has done so: no frame is delivered after StartDevice(0) returns.
 * Frames are delivered only while capture runs. */
VESKDLL_API uint8_t VeskDLL_StartDevice(int32_t start);
/* 12: sends once; the device echoes it with FRAME_KIND_TX. A frame whose format (kind AND
 * FRAME_KIND_FORMAT_MASK) is not 4 to 7, whose identifier exceeds its width or whose length
 * exceeds 8 is refused; the same holds for every frame handed to the library. */
VESKDLL_API uint8_t VeskDLL_SendFrame(CanFrameRecord frame);
/* 13: the device's name/serial text (at most 10 digits), cut to `size` with a NUL. Texts of 13, 26
 * and 28: a bad index gives VESK_STATUS_NO_DEVICE and an empty text; a null buffer or a size of 0
 * or less gives VESK_STATUS_BAD_ARGUMENT and writes nothing. */
VESKDLL_API uint8_t VeskDLL_GetDeviceSerial(int32_t index, char* buffer, int32_t size);
/* 14: `length` bytes, NUL-padded, of 1 to 10 digits; applied at the next boot;
 * VESK_STATUS_NOT_SAVED as for WriteBusTiming. */
VESKDLL_API uint8_t VeskDLL_WriteDeviceSerial(const char* text, int32_t length);
/* 15: WM_RX_STATUS follows from the library's thread. */
VESKDLL_API uint8_t VeskDLL_RequestErrorStatus(void);
/* 20: with enable not 0, every bus frame of the same format and identifier as `match` is answered
 * with `answer` (echoed too); 0 turns it off. */
VESKDLL_API uint8_t VeskDLL_SetAutoResponse(uint8_t enable, CanFrameRecord match,
                                            CanFrameRecord answer);
/* 21 */
VESKDLL_API VeskGuid VeskDLL_GetDeviceInterfaceGuid(void);
/* 22: 1 holds delivery (queued in order; beyond 100,000 frames the newest are dropped), 0
 * releases what was held. */
VESKDLL_API uint8_t VeskDLL_SetRxHold(int32_t hold);
/* 24: slot 0 to 3, interval 1 to 1000 ms. */
VESKDLL_API uint8_t VeskDLL_SetPeriodicInterval(int32_t slot, uint16_t milliseconds);
/* 26 */
VESKDLL_API uint8_t VeskDLL_GetDeviceName(int32_t index, char* buffer, int32_t size);
/* 28: the instance text, 9 characters, equal to the device path's characters 26 to 34 with
 * "&" replaced by "A", in upper case. */
VESKDLL_API uint8_t VeskDLL_GetDeviceInstanceId(int32_t index, char* buffer, int32_t size);
/* 29 */
VESKDLL_API uint8_t VeskDLL_SetPeriodicFrame(int32_t slot, CanFrameRecord frame);
/* 30: on not 0 starts the slot at its interval (refused while the slot has no frame), 0 stops
 * it. A running slot sends at fixed multiples of its interval from the moment it started. */
VESKDLL_API uint8_t VeskDLL_EnablePeriodicFrame(int32_t slot, int32_t on);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VESKDLL_VESKDLL_H */
