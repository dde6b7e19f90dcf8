/*
 * Maps account statuses to the names kept in storage and back, both ways through one table, so a
 * new status needs one entry there.
 */
#include "storage.h"

#include <array>
#include <utility>

namespace accountservice {

namespace {
constexpr std::array<std::pair<AccountStatus, const char*>, 5> names{{
    {AccountStatus::Active, "active"},
    {AccountStatus::NotActivated, "not-activated"},
    {AccountStatus::Expired, "expired"},
    {AccountStatus::StatusOff, "off"},
    {AccountStatus::CourseOff, "course-off"},
}};
}  // namespace

const char* statusName(AccountStatus status) {
    for (const auto& [s, name] : names)
        if (s == status) return name;
    // Reached only by a value missing from the table, which is then written as off.
    return "off";
}

std::optional<AccountStatus> statusFromName(const std::string& name) {
    for (const auto& [s, n] : names)
        if (name == n) return s;
    return std::nullopt;
}

}  // namespace accountservice
