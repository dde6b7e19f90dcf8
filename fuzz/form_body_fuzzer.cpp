// A request body as the account service reads it: any bytes decode into fields without harm,
// the fields encoded again decode to the same fields, and each value as the request log
// writes it holds no control character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form_body.h"
#include "request_log.h"

namespace {

std::string encoded(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

void checkLoggable(const std::string& value) {
    for (unsigned char c : accountservice::loggable(value, 64))
        if (c < 0x20 || c == 0x7f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    accountservice::Form form = accountservice::decodeForm(body);
    if (form.size() > body.size()) std::abort();
    std::string again;
    for (const auto& [key, value] : form) {
        again += (again.empty() ? "" : "&") + encoded(key) + "=" + encoded(value);
        checkLoggable(key);
        checkLoggable(value);
    }
    if (accountservice::decodeForm(again) != form) std::abort();
    if (accountservice::percentDecoded(body).size() > body.size()) std::abort();
    return 0;
}
