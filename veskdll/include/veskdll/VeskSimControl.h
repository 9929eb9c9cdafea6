/*
 * Control interface of the simulated interface devices inside libVeskDLL.so: for tests and for
 * trying the programs without hardware. Not part of the device-access operations.
 *
 * Devices are addressed by their index in the attached list (as GetDeviceCount counts them).
 * Environment read when the library starts and by VeskSim_Reset:
 *   VESKDLL_DEVICES  number of attached devices (default 1, 0 = none)
 *   VESKDLL_TRAFFIC  off | demo (default) | full
 * Device settings persist in $XDG_CONFIG_HOME/veskdll (default ~/.config/veskdll) as
 * "<instance text>.conf". The in-use locks are flocks on "<instance text>.lock" in one folder per
 * user that no environment variable moves: .local/state/veskdll in the home folder of the user's
 * account entry (not $HOME), or the folder VeskSim_SetLockFolder chose for this process. The lock
 * folder is made with mode 0700 and used only while it is a real directory of this user that group
 * and others have no access to, and while no one but this user or root can change a folder on the
 * way to it (from the home folder, or from a chosen folder's parent); a lock file is never opened
 * through a symlink. Otherwise OpenDevice returns VESK_STATUS_LOCK_FAILED; the lock never moves
 * elsewhere.
 */
#ifndef VESKDLL_VESKSIMCONTROL_H
#define VESKDLL_VESKSIMCONTROL_H

#include "veskdll/VeskDLL.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum VeskSimTraffic {
    VESKSIM_TRAFFIC_OFF = 0,  /* only what the device sends or a test injects */
    VESKSIM_TRAFFIC_DEMO = 1, /* a handful of frames at 10 to 1000 ms periods */
    VESKSIM_TRAFFIC_FULL = 2  /* a fully loaded bus at the device's bit rate */
} VeskSimTraffic;

/* Device-interface arrival (arrived = 1) or removal (0), called from the library's thread or from
 * the thread that plugs or unplugs; `path` is valid until the call returns. */
typedef void (*VeskSimNotify)(void* context, int32_t arrived, VeskGuid classGuid, const char* path);

/* Back to the state of a fresh start: closes the open device, drops every device, re-reads the
 * environment, attaches the devices anew. The receive window and notify callback are kept. */
VESKDLL_API void VeskSim_Reset(void);

/* NULL unregisters; returns once no call of the previous callback is running. */
VESKDLL_API void VeskSim_SetNotifyCallback(VeskSimNotify notify, void* context);

/* Attaches one more device; returns its index, or -1 (also when called from the receive window).
 * Reports its arrival. */
VESKDLL_API int32_t VeskSim_PlugDevice(void);
/* Detaches a device (closing it when it is the open one) and reports its removal;
 * VESK_STATUS_IN_CALLBACK from the receive window. */
VESKDLL_API uint8_t VeskSim_UnplugDevice(int32_t index);
/* The device path of an attached device (the removal rule's source), cut with a NUL. */
VESKDLL_API uint8_t VeskSim_GetDevicePath(int32_t index, char* buffer, int32_t size);

/* A frame from another node on the bus of the open device; delivered like bus traffic
 * (VESK_STATUS_NOT_OPEN when `index` is not the open device). When the device's thread is far
 * behind, the caller waits until it catches up. */
VESKDLL_API uint8_t VeskSim_InjectFrame(int32_t index, CanFrameRecord frame);
/* `traffic`: a VeskSimTraffic value; any other is VESK_STATUS_BAD_ARGUMENT. An integer, since a C
 * caller may pass any. */
VESKDLL_API uint8_t VeskSim_SetTraffic(int32_t index, int32_t traffic);
VESKDLL_API uint8_t VeskSim_SetErrorStatus(int32_t index, BusStatusRecord status);
/* The next OpenDevice of this device returns `code` (0 clears it). */
VESKDLL_API uint8_t VeskSim_FailOpen(int32_t index, uint8_t code);

/* The lock folder of this process from now on (absolute), for test programs, so parallel ones
 * share no lock with each other or with the user's programs; a forked child keeps it. NULL or ""
 * goes back to the user's own. Nothing is made or checked before the next OpenDevice.
 * VESK_STATUS_BAD_ARGUMENT (and nothing changed) for a relative path or the root. */
VESKDLL_API uint8_t VeskSim_SetLockFolder(const char* folder);
/* The folder the next OpenDevice locks in, whole with a NUL: VESK_STATUS_BAD_ARGUMENT (and an
 * empty text) when it does not fit, VESK_STATUS_LOCK_FAILED when the user's account has no home
 * folder. */
VESKDLL_API uint8_t VeskSim_GetLockFolder(char* buffer, int32_t size);

/* What the device was told. */
typedef struct VeskSimSlot {
    CanFrameRecord frame;
    uint16_t intervalMs;
    uint8_t enabled;
} VeskSimSlot;

typedef struct VeskSimAutoResponse {
    CanFrameRecord match;
    CanFrameRecord answer;
    uint8_t enabled;
} VeskSimAutoResponse;

typedef struct VeskSimSettings {
    BitTimingRecord timing; /* stored, applied at the next boot */
    uint8_t options;
    char name[VESK_DEVICE_SERIAL_MAX + 1];
    BitTimingRecord activeTiming; /* what the device runs with now */
    uint8_t activeOptions;
    char activeName[VESK_DEVICE_SERIAL_MAX + 1];
} VeskSimSettings;

/* Frames given to SendFrame since the device was attached; returns how many there are in all and
 * copies up to `capacity` of the oldest; -1 for a bad index. */
VESKDLL_API int32_t VeskSim_GetSentFrames(int32_t index, CanFrameRecord* frames, int32_t capacity);
VESKDLL_API uint8_t VeskSim_GetPeriodicSlot(int32_t index, int32_t slot, VeskSimSlot* out);
VESKDLL_API uint8_t VeskSim_GetAutoResponse(int32_t index, VeskSimAutoResponse* out);
VESKDLL_API uint8_t VeskSim_GetSettings(int32_t index, VeskSimSettings* out);
/* 1 while delivery is held. */
VESKDLL_API int32_t VeskSim_GetRxHold(void);
/* The index of the open device, -1 when none is open. */
VESKDLL_API int32_t VeskSim_GetOpenIndex(void);
/* Frames delivered to the receive window since the device was opened. */
VESKDLL_API uint64_t VeskSim_GetDeliveredCount(void);
/* Frames put on the bus by the simulated traffic (other nodes) since the device was opened. */
VESKDLL_API uint64_t VeskSim_GetTrafficCount(void);

/* The settings calls of the device-access operations, whatever device is open. */
typedef enum VeskSimSettingsCall {
    VESKSIM_CALL_READ_TIMING = 0,  /* ReadBusTiming */
    VESKSIM_CALL_WRITE_TIMING = 1, /* WriteBusTiming */
    VESKSIM_CALL_WRITE_NAME = 2    /* WriteDeviceSerial */
} VeskSimSettingsCall;

/* While `code` is not 0, every call of that kind returns it and reads or stores nothing; 0 clears
 * it. VeskSim_Reset clears them all. `call`: a VeskSimSettingsCall value; any other is
 * VESK_STATUS_BAD_ARGUMENT. An integer, since a C caller may pass any. */
VESKDLL_API uint8_t VeskSim_FailSettingsCall(int32_t call, uint8_t code);

/* One WriteBusTiming or WriteDeviceSerial call as the library received it. */
typedef struct VeskSimSettingsWrite {
    uint8_t call;           /* VESKSIM_CALL_WRITE_TIMING or VESKSIM_CALL_WRITE_NAME */
    uint8_t result;         /* what the call returned */
    BitTimingRecord timing; /* timing writes: the arguments */
    uint8_t options;
    /* Name writes: the length passed, and the text as the library reads it (up to its first zero
     * byte, no further than the length), zeros behind. */
    int32_t length;
    char field[16];
} VeskSimSettingsWrite;

/* Settings writes since the library started or was reset, refused ones included; returns how
 * many there are in all and copies up to `capacity` of the oldest. */
VESKDLL_API int32_t VeskSim_GetSettingsWrites(VeskSimSettingsWrite* writes, int32_t capacity);
/* RequestErrorStatus calls since the library started or was reset, answered or not. */
VESKDLL_API uint64_t VeskSim_GetStatusRequestCount(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VESKDLL_VESKSIMCONTROL_H */
