#pragma once
// What the HTTPS front hands a path's handler and what the handler answers: plain data, no
// network types, so handlers are written and tested without a socket. The account requests
// are one set of routes; other parts of the service add their own paths on the same ports.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace accountservice {

struct HttpRequest {
    std::string region;  // the listener that took it: "tw" or "other"
    std::string method;  // "POST", "GET", ...
    std::string path;  // percent-decoded, without the query
    std::string query;  // after "?", as sent
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order
    std::string body;
    std::string peer;  // the client's address, without the port

    // The first header of that (lower-case) name, or "".
    std::string header(const std::string& name) const;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type and -Length
};

// Hands a request's answer back to its connection: call it once, from any thread, now or
// later (a parked request keeps it until there is news; the handler returns meanwhile and
// its thread serves others). After the front stopped, an answer goes nowhere. A Respond
// dropped unanswered answers 500.
class Respond {
public:
    explicit Respond(std::function<void(HttpReply)> deliver);
    void operator()(HttpReply reply) const;

private:
    struct Once;
    std::shared_ptr<Once> once_;
};

// Runs on one of the front's handler threads, so it may block on the storage; other
// connections go on being served meanwhile.
using Handler = std::function<void(const HttpRequest&, Respond)>;

class Router {
public:
    void add(std::string method, std::string path, Handler handler);

    enum class Match { Found, NoSuchPath, WrongMethod };
    // The handler for the request's method and path, or why there is none.
    std::pair<Match, const Handler*> find(const std::string& method, const std::string& path) const;
    // The methods a path answers, as an Allow header lists them ("GET, POST").
    std::string methodsOf(const std::string& path) const;

private:
    std::map<std::string, std::map<std::string, Handler>> byPath_;  // path -> method -> handler
};

}  // namespace accountservice
