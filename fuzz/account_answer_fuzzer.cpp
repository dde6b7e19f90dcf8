// An account service's answer body as the account requests read it: any body is either
// understood (a JSON object with a whole-number code) or refused with one of the fixed
// reasons, and the members the requests take are read without harm.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "account/service_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::HttpResponse response{true, 200, std::string(reinterpret_cast<const char*>(data), size), {}};
    platform::Result<ServiceAnswer> answer = readAnswer(response);
    if (answer) {
        if (!answer->body.is_object()) std::abort();
        memberText(answer->body, "token");
        memberText(answer->body, "acc");
        if (answer->body.contains("data")) memberText(answer->body["data"], "phone");
    } else if (answer.error().empty()) {
        std::abort();
    }
    return 0;
}
