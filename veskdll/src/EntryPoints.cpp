// The exported C operations: argument forwarding only; the work is done by Library, BitTiming
// and LockFolder.
#include "BitTiming.h"
#include "DeviceIdentity.h"
#include "Library.h"
#include "LockFolder.h"
#include "TextBuffer.h"
#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

using veskdll::BitTiming;
using veskdll::Library;
using veskdll::LockFolder;

extern "C" {

void VeskDLL_RegisterRxWindow(const VeskRxWindow* window) {
    Library::instance().registerRxWindow(window);
}

void VeskDLL_ShutdownLibrary(void) {
    Library::instance().shutdown();
}

uint8_t VeskDLL_GetDeviceCount(int32_t* count) {
    return Library::instance().deviceCount(count);
}

uint8_t VeskDLL_OpenDevice(int32_t index) {
    return Library::instance().openDevice(index);
}

void VeskDLL_CloseDevice(void) {
    Library::instance().closeDevice();
}

uint8_t VeskDLL_WriteBusTiming(BitTimingRecord timing, BusTimingExtra /*extra*/, uint8_t options) {
    return Library::instance().writeBusTiming(timing, options);
}

uint8_t VeskDLL_ReadBusTiming(BitTimingRecord* timing, BusTimingExtra* extra, uint8_t* options) {
    return Library::instance().readBusTiming(timing, extra, options);
}

uint8_t VeskDLL_CalcBusTiming(int32_t bitRate, BitTimingRecord* timing) {
    if (timing == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    const auto found = BitTiming::calculate(bitRate);
    if (!found) {
        return VESK_STATUS_NO_TIMING;
    }
    *timing = *found;
    return VESK_STATUS_OK;
}

uint8_t VeskDLL_GetBitRate(int32_t* kbps, BitTimingRecord timing) {
    if (kbps == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    const bool valid = BitTiming::isValid(timing);
    *kbps = valid ? BitTiming::bitRateKbps(timing) : 0;
    return valid ? VESK_STATUS_OK : VESK_STATUS_BAD_ARGUMENT;
}

uint8_t VeskDLL_GetSamplePoint(float* percent, BitTimingRecord timing) {
    if (percent == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    const bool valid = BitTiming::isValid(timing);
    *percent = valid ? static_cast<float>(BitTiming::samplePointPercent(timing)) : 0.0f;
    return valid ? VESK_STATUS_OK : VESK_STATUS_BAD_ARGUMENT;
}

uint8_t VeskDLL_StartDevice(int32_t start) {
    return Library::instance().startDevice(start);
}

uint8_t VeskDLL_SendFrame(CanFrameRecord frame) {
    return Library::instance().sendFrame(frame);
}

uint8_t VeskDLL_GetDeviceSerial(int32_t index, char* buffer, int32_t size) {
    return Library::instance().deviceSerial(index, buffer, size);
}

uint8_t VeskDLL_WriteDeviceSerial(const char* text, int32_t length) {
    return Library::instance().writeDeviceSerial(text, length);
}

uint8_t VeskDLL_RequestErrorStatus(void) {
    return Library::instance().requestErrorStatus();
}

uint8_t VeskDLL_SetAutoResponse(uint8_t enable, CanFrameRecord match, CanFrameRecord answer) {
    return Library::instance().setAutoResponse(enable, match, answer);
}

VeskGuid VeskDLL_GetDeviceInterfaceGuid(void) {
    return veskdll::DeviceIdentity::interfaceClass();
}

uint8_t VeskDLL_SetRxHold(int32_t hold) {
    return Library::instance().setRxHold(hold);
}

uint8_t VeskDLL_SetPeriodicInterval(int32_t slot, uint16_t milliseconds) {
    return Library::instance().setPeriodicInterval(slot, milliseconds);
}

uint8_t VeskDLL_GetDeviceName(int32_t index, char* buffer, int32_t size) {
    return Library::instance().deviceName(index, buffer, size);
}

uint8_t VeskDLL_GetDeviceInstanceId(int32_t index, char* buffer, int32_t size) {
    return Library::instance().deviceInstanceId(index, buffer, size);
}

uint8_t VeskDLL_SetPeriodicFrame(int32_t slot, CanFrameRecord frame) {
    return Library::instance().setPeriodicFrame(slot, frame);
}

uint8_t VeskDLL_EnablePeriodicFrame(int32_t slot, int32_t on) {
    return Library::instance().enablePeriodicFrame(slot, on);
}

void VeskSim_Reset(void) {
    Library::instance().reset();
}

void VeskSim_SetNotifyCallback(VeskSimNotify notify, void* context) {
    Library::instance().setNotifyCallback(notify, context);
}

int32_t VeskSim_PlugDevice(void) {
    return Library::instance().plugDevice();
}

uint8_t VeskSim_UnplugDevice(int32_t index) {
    return Library::instance().unplugDevice(index);
}

uint8_t VeskSim_GetDevicePath(int32_t index, char* buffer, int32_t size) {
    return Library::instance().devicePath(index, buffer, size);
}

uint8_t VeskSim_InjectFrame(int32_t index, CanFrameRecord frame) {
    return Library::instance().injectFrame(index, frame);
}

uint8_t VeskSim_SetTraffic(int32_t index, int32_t traffic) {
    return Library::instance().setTraffic(index, traffic);
}

uint8_t VeskSim_SetErrorStatus(int32_t index, BusStatusRecord status) {
    return Library::instance().setErrorStatus(index, status);
}

uint8_t VeskSim_FailOpen(int32_t index, uint8_t code) {
    return Library::instance().failOpen(index, code);
}

uint8_t VeskSim_SetLockFolder(const char* folder) {
    return LockFolder::choose(folder != nullptr ? folder : "") ? VESK_STATUS_OK
                                                               : VESK_STATUS_BAD_ARGUMENT;
}

uint8_t VeskSim_GetLockFolder(char* buffer, int32_t size) {
    const std::string folder = LockFolder::current().string();
    if (!veskdll::TextBuffer::copyWhole(folder, buffer, size)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return folder.empty() ? VESK_STATUS_LOCK_FAILED : VESK_STATUS_OK;
}

int32_t VeskSim_GetSentFrames(int32_t index, CanFrameRecord* frames, int32_t capacity) {
    return Library::instance().sentFrames(index, frames, capacity);
}

uint8_t VeskSim_GetPeriodicSlot(int32_t index, int32_t slot, VeskSimSlot* out) {
    return Library::instance().periodicSlot(index, slot, out);
}

uint8_t VeskSim_GetAutoResponse(int32_t index, VeskSimAutoResponse* out) {
    return Library::instance().autoResponse(index, out);
}

uint8_t VeskSim_GetSettings(int32_t index, VeskSimSettings* out) {
    return Library::instance().settings(index, out);
}

int32_t VeskSim_GetRxHold(void) {
    return Library::instance().rxHold();
}

int32_t VeskSim_GetOpenIndex(void) {
    return Library::instance().openIndex();
}

uint64_t VeskSim_GetDeliveredCount(void) {
    return Library::instance().deliveredCount();
}

uint64_t VeskSim_GetTrafficCount(void) {
    return Library::instance().trafficCount();
}

uint8_t VeskSim_FailSettingsCall(int32_t call, uint8_t code) {
    if (!veskdll::SettingsCalls::isCall(call)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    Library::instance().settingsCalls().setFailure(static_cast<VeskSimSettingsCall>(call), code);
    return VESK_STATUS_OK;
}

int32_t VeskSim_GetSettingsWrites(VeskSimSettingsWrite* writes, int32_t capacity) {
    return Library::instance().settingsCalls().copyWrites(writes, capacity);
}

uint64_t VeskSim_GetStatusRequestCount(void) {
    return Library::instance().settingsCalls().statusRequests();
}

} // extern "C"
