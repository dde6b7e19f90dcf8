#pragma once
// The service's form paths: the four account requests answered by the AccountService and the
// online match requests answered by the MatchService, each logging its request line.
#include "account_service.h"
#include "match_service.h"
#include "request_log.h"
#include "router.h"

namespace accountservice {

void addAccountRoutes(Router& router, AccountService& service, const LogSink& log);
void addMatchRoutes(Router& router, MatchService& matches, const LogSink& log);

}  // namespace accountservice
