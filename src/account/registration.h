#pragma once
// `json_acc`: sends the account holder's details to the service. "Correct" when it stored
// them (code 100), "Error" for any other code, "Network" without an answer; it writes nothing.
#include <string>

#include "platform/core/component.h"
#include "platform/flow/flow_machine.h"

class json_acc final : public platform::Component {
public:
    platform::FlowMachine* fsm = nullptr;
    std::string ownschool;
    std::string ownuname;
    std::string ownbdate;
    std::string ownphone;
    std::string ownaccount;
    std::string owntoken;

    static constexpr const char* kPath = "/index.php/api/regAcc";

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void Information();
    platform::Sequence GetPhotos(std::string school, std::string account, std::string uname, std::string bdate,
                                 std::string phone, std::string token);

    const std::string& endpoint() const { return url_; }

private:
    std::string url_;
};
