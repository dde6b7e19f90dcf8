#include "service_routes.h"

#include "form_body.h"

namespace accountservice {

namespace {

std::string firstValue(const Form& form, const char* name) {
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return {};
}

using Answerer = std::function<void(const Form&, const HttpRequest&, MatchService::Done, MatchService::Failed)>;

// A form POST whose JSON answer `answer` hands on, now or later; or it says why it failed,
// and the request is answered as any that fails in its handler.
void addFormRoute(Router& router, const char* path, Answerer answer, const LogSink& log) {
    router.add("POST", path, [log, path, answer](const HttpRequest& request, Respond respond) {
        Form form = decodeForm(request.body);
        RequestLine line{request.region, path, firstValue(form, "acc"), firstValue(form, "dudid"), request.peer, 0, 200};
        MatchService::Failed failed = [log, respond, line](const std::string& why) {
            log(formatRequestLine({line.region, line.path, {}, {}, line.peer, 0, 500}) + ": " + why);
            respond(HttpReply{500, "text/plain; charset=utf-8", "Internal Server Error\n", {}});
        };
        answer(form, request, [log, respond, line](Answer a) mutable {
            // logged before the answer leaves, so a client that has its answer finds the line
            line.code = a.code;
            log(formatRequestLine(line));
            respond(HttpReply{200, "application/json; charset=utf-8",
                              a.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}});
        }, std::move(failed));
    });
}

// The same, answered at once.
void addFormRoute(Router& router, const char* path, std::function<Answer(const Form&, const HttpRequest&)> answer,
                  const LogSink& log) {
    addFormRoute(
        router, path,
        [answer](const Form& f, const HttpRequest& r, const MatchService::Done& done, const MatchService::Failed&) {
            done(answer(f, r));
        },
        log);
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
    auto match = [&router, &matches, &log](const char* path, Handle h) {
        addFormRoute(
            router, path, [&matches, h](const Form& f, const HttpRequest&) { return (matches.*h)(f); }, log);
    };
    match("/api/match/create", &MatchService::create);
    match("/api/match/join", &MatchService::join);
    match("/api/match/end", &MatchService::end);
    // a status waits for the guest, a receive for the other side's news: parked, not holding a thread
    using Wait = void (MatchService::*)(const Form&, MatchService::Done);
    auto waiting = [&router, &matches, &log](const char* path, Wait w) {
        addFormRoute(
            router, path,
            [&matches, w](const Form& f, const HttpRequest&, MatchService::Done done, const MatchService::Failed&) {
                (matches.*w)(f, std::move(done));
            },
            log);
    };
    waiting("/api/match/status", &MatchService::status);
    waiting("/api/match/receive", &MatchService::receive);
    // a send waits for its inputs to be committed, with no thread held meanwhile
    addFormRoute(
        router, "/api/match/send",
        [&matches](const Form& f, const HttpRequest&, MatchService::Done done, MatchService::Failed failed) {
            matches.send(f, std::move(done), std::move(failed));
        },
        log);
}

}  // namespace accountservice
