#pragma once
// `DateTimep`: how long a signed-in device may play without ever reaching the network. Every
// start with network keeps the local time in "KeydateTimeText"; a start without network more
// than 180 days after the kept time deletes it and sends the machine "logout". Online means
// any kind of network; no service is asked.
#include <string>

#include "platform/core/component.h"
#include "platform/core/local_time.h"
#include "platform/flow/flow_machine.h"

class DateTimep final : public platform::Component {
public:
    platform::FlowMachine* fsm = nullptr;
    std::string dateTimeTextNow;
    std::string dateTimeTextBefore;
    platform::LocalTime DateTimeNow{};
    platform::LocalTime DateTimeBefore{};

    static constexpr int kMaxOfflineDays = 180;
    static constexpr const char* kPermission = "android.permission.RECORD_AUDIO";

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void start() override;

    void deletall();
};
