#include "analyser/device/DeliveryHold.h"

#include "analyser/device/VeskDll.h"

DeliveryHold::DeliveryHold() {
    VeskDLL::SetRxHold(1);
}

DeliveryHold::~DeliveryHold() {
    VeskDLL::SetRxHold(0);
}
