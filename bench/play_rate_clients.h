#pragma once
// Online matches at play rate against the account service, played as the devices play them:
// each side queues a batch of six frames every 100 ms and sends it (merged with the next while
// a send is in flight), and keeps one receive of the other side's frames waiting on the
// service. Every side's two kept-open connections run on a few event-loop threads, so the
// figures are the service's, not those of a client short of threads.
#include <boost/asio/ssl/context.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct PlayRateMatch {
    std::array<std::string, 2> form;  // each side's session fields and the match's code
};

struct PlayRateFigures {
    double connectSeconds = 0;  // until every side's connections were up
    double seconds = 0;         // measured, after a moment of play
    long long sends = 0, receives = 0, framesDelivered = 0;
    std::vector<double> sendMs;      // a send's answer
    std::vector<double> deliveryMs;  // a batch queued on one side to its arrival on the other
    long long failedSides = 0;
    std::chrono::microseconds serviceCpu{0}, clientCpu{0};  // over the measured seconds
};

// Plays every match for `warmUp` then `seconds` more, measuring the latter; `serviceCpu`
// reads the service's CPU time so far. Bounded: connections get 60 s, each request 5 s.
PlayRateFigures playAtRate(boost::asio::ssl::context& tls, int port, const std::vector<PlayRateMatch>& matches,
                           double warmUp, double seconds, const std::function<std::chrono::microseconds()>& serviceCpu);

// A value as a form body carries it: letters, digits, '-' and '_' as they are, the rest %XX.
std::string formEscaped(const std::string& text);
