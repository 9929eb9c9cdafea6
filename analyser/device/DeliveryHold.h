#pragma once
// Holds back the library's delivery of frames for as long as it lives: what arrives meanwhile
// is queued in order and handed over once it goes. For the short spans in which a row's detailed
// view must see the capture standing still.
class DeliveryHold {
public:
    DeliveryHold();
    ~DeliveryHold();
    DeliveryHold(const DeliveryHold&) = delete;
    DeliveryHold& operator=(const DeliveryHold&) = delete;
};
