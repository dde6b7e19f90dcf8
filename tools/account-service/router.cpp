/*
 * Finds the handler for a path and method, and carries its answer back at most once. Copies of a
 * Respond share one Once, whose flag lets a single reply through.
 */
#include "router.h"

#include <atomic>

namespace accountservice {

std::string HttpRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

struct Respond::Once {
    explicit Once(std::function<void(HttpReply)> d) : deliver(std::move(d)) {}
    // Runs when the last copy of the Respond is gone, so a handler that drops its request still
    // answers.
    ~Once() {
        if (!answered.exchange(true)) deliver(HttpReply{500, "text/plain; charset=utf-8", "no answer\n", {}});
    }
    std::function<void(HttpReply)> deliver;
    std::atomic<bool> answered{false};
};

Respond::Respond(std::function<void(HttpReply)> deliver) : once_(std::make_shared<Once>(std::move(deliver))) {}

void Respond::operator()(HttpReply reply) const {
    // exchange returns the old flag, so of two threads answering together one delivers and the
    // other's reply is dropped.
    if (!once_->answered.exchange(true)) once_->deliver(std::move(reply));
}

void Router::add(std::string method, std::string path, Handler handler) {
    byPath_[std::move(path)][std::move(method)] = std::move(handler);
}

// The pointer leads into the map and stays valid when other routes are added.
std::pair<Router::Match, const Handler*> Router::find(const std::string& method, const std::string& path) const {
    auto p = byPath_.find(path);
    if (p == byPath_.end()) return {Match::NoSuchPath, nullptr};
    auto m = p->second.find(method);
    if (m == p->second.end()) return {Match::WrongMethod, nullptr};
    return {Match::Found, &m->second};
}

std::string Router::methodsOf(const std::string& path) const {
    std::string out;
    if (auto p = byPath_.find(path); p != byPath_.end())
        for (const auto& [method, handler] : p->second) out += (out.empty() ? "" : ", ") + method;
    return out;
}

}  // namespace accountservice
