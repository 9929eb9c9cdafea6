#pragma once
// The analyser's binding to the device-access library: its operations under their own names,
// the records and the messages. Everything the program asks of the device goes through here.
// Only this room's sources include it: the rooms above have no include path to the library's
// header and ask this room instead (DeviceLibrary, DeliveryHold, CConnectDlg, CRxWnd).

#include "veskdll/VeskDLL.h"

namespace VeskDLL {

inline void RegisterRxWindow(const VeskRxWindow* window) {
    VeskDLL_RegisterRxWindow(window);
}
inline void ShutdownLibrary() {
    VeskDLL_ShutdownLibrary();
}
inline uint8_t GetDeviceCount(int32_t* count) {
    return VeskDLL_GetDeviceCount(count);
}
inline uint8_t OpenDevice(int32_t index) {
    return VeskDLL_OpenDevice(index);
}
inline void CloseDevice() {
    VeskDLL_CloseDevice();
}
inline uint8_t WriteBusTiming(BitTimingRecord timing, BusTimingExtra extra, uint8_t options) {
    return VeskDLL_WriteBusTiming(timing, extra, options);
}
inline uint8_t ReadBusTiming(BitTimingRecord* timing, BusTimingExtra* extra, uint8_t* options) {
    return VeskDLL_ReadBusTiming(timing, extra, options);
}
inline uint8_t CalcBusTiming(int32_t bitRate, BitTimingRecord* timing) {
    return VeskDLL_CalcBusTiming(bitRate, timing);
}
inline uint8_t GetBitRate(int32_t* kbps, BitTimingRecord timing) {
    return VeskDLL_GetBitRate(kbps, timing);
}
inline uint8_t GetSamplePoint(float* percent, BitTimingRecord timing) {
    return VeskDLL_GetSamplePoint(percent, timing);
}
inline uint8_t StartDevice(int32_t start) {
    return VeskDLL_StartDevice(start);
}
inline uint8_t SendFrame(CanFrameRecord frame) {
    return VeskDLL_SendFrame(frame);
}
inline uint8_t GetDeviceSerial(int32_t index, char* buffer, int32_t size) {
    return VeskDLL_GetDeviceSerial(index, buffer, size);
}
inline uint8_t WriteDeviceSerial(const char* text, int32_t length) {
    return VeskDLL_WriteDeviceSerial(text, length);
}
inline uint8_t RequestErrorStatus() {
    return VeskDLL_RequestErrorStatus();
}
inline uint8_t SetAutoResponse(uint8_t enable, CanFrameRecord match, CanFrameRecord answer) {
    return VeskDLL_SetAutoResponse(enable, match, answer);
}
inline VeskGuid GetDeviceInterfaceGuid() {
    return VeskDLL_GetDeviceInterfaceGuid();
}
inline uint8_t SetRxHold(int32_t hold) {
    return VeskDLL_SetRxHold(hold);
}
inline uint8_t SetPeriodicInterval(int32_t slot, uint16_t milliseconds) {
    return VeskDLL_SetPeriodicInterval(slot, milliseconds);
}
inline uint8_t GetDeviceName(int32_t index, char* buffer, int32_t size) {
    return VeskDLL_GetDeviceName(index, buffer, size);
}
inline uint8_t GetDeviceInstanceId(int32_t index, char* buffer, int32_t size) {
    return VeskDLL_GetDeviceInstanceId(index, buffer, size);
}
inline uint8_t SetPeriodicFrame(int32_t slot, CanFrameRecord frame) {
    return VeskDLL_SetPeriodicFrame(slot, frame);
}
inline uint8_t EnablePeriodicFrame(int32_t slot, int32_t on) {
    return VeskDLL_EnablePeriodicFrame(slot, on);
}

} // namespace VeskDLL
