#include "service_routes.h"

#include "form_body.h"

namespace accountservice {

namespace {

std::string firstValue(const Form& form, const char* name) {
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return {};
}

using Answerer = std::function<Answer(const Form&, const HttpRequest&)>;

// A form POST whose JSON answer comes from `answer`.
void addFormRoute(Router& router, const char* path, Answerer answer, const LogSink& log,
                  Router::Wait wait = Router::Wait::Short) {
    router.add(
        "POST", path,
        [log, path, answer](const HttpRequest& request, Respond respond) {
            Form form = decodeForm(request.body);
            Answer a = answer(form, request);
            // logged before the answer leaves, so a client that has its answer finds the line
            log(formatRequestLine({request.region, path, firstValue(form, "acc"), firstValue(form, "dudid"),
                                   request.peer, a.code, 200}));
            respond(HttpReply{200, "application/json; charset=utf-8",
                              a.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}});
        },
        wait);
}

}  // namespace

void addAccountRoutes(Router& router, AccountService& service, const LogSink& log) {
    addFormRoute(
        router, "/api/login",
        [&service](const Form& f, const HttpRequest& r) { return service.login(f, r.peer, r.region); }, log);
    addFormRoute(
        router, "/api/chkToken", [&service](const Form& f, const HttpRequest&) { return service.checkToken(f); }, log);
    addFormRoute(
        router, "/api/logout", [&service](const Form& f, const HttpRequest&) { return service.logout(f); }, log);
    addFormRoute(
        router, "/index.php/api/regAcc",
        [&service](const Form& f, const HttpRequest& r) { return service.registerAccount(f, r.region, r.peer); }, log);
}

void addMatchRoutes(Router& router, MatchService& matches, const LogSink& log) {
    using Handle = Answer (MatchService::*)(const Form&);
    auto match = [&router, &matches, &log](const char* path, Handle h, Router::Wait wait = Router::Wait::Short) {
        addFormRoute(
            router, path, [&matches, h](const Form& f, const HttpRequest&) { return (matches.*h)(f); }, log, wait);
    };
    match("/api/match/create", &MatchService::create);
    match("/api/match/join", &MatchService::join);
    match("/api/match/send", &MatchService::send);
    // a status waits for the guest, a receive for the other side's news
    match("/api/match/status", &MatchService::status, Router::Wait::Long);
    match("/api/match/receive", &MatchService::receive, Router::Wait::Long);
    match("/api/match/end", &MatchService::end);
}

}  // namespace accountservice
