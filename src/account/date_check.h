#pragma once
// `yyyymmdd`: tells the page's machine whether strDate is a real date, year, month and day in
// that order, optionally with a time of day ("correct"), or not ("wrong").
#include <string>

#include "platform/core/component.h"
#include "platform/core/local_time.h"
#include "platform/flow/flow_machine.h"

class yyyymmdd final : public platform::Component {
public:
    std::string strDate;
    platform::FlowMachine* fsm = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void Judge();
    const std::chrono::local_seconds& date() const { return dtDate_; }

private:
    std::chrono::local_seconds dtDate_{};  // seconds, so that every year from 1 to 9999 fits
};
