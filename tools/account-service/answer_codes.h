#pragma once
// The numeric `code` of every answer. 100 and 411-416 are what the game's login reads; 101 and
// 421 what its token check reads; the rest are this service's own refusals, which the game
// treats as "any other code".
namespace accountservice {

enum Code : int {
    Ok = 100,
    OkRenewed = 101,  // token check: the session goes on under a new token
    UnknownAccount = 411,
    WrongPassword = 412,
    NotActivated = 413,
    Expired = 414,
    StatusOff = 415,
    CourseOff = 416,
    WrongApplicationKey = 417,
    StaleTime = 418,  // login "time" more than five minutes from the service's clock
    TooManyWrongPasswords = 419,  // the account waits before its next login is checked
    BadRequest = 420,  // a field missing, given twice, too long or malformed
    SignedInElsewhere = 421,
    NoSession = 422,
    NotSignedIn = 423,  // logout with an account and token of no session
    WrongToken = 424,  // registration with a token that is not the account's
    NoSuchMatch = 440,  // no match has that code
    MatchFull = 441,  // the match has its two devices
    MatchExpired = 442,  // no one joined the code in time
    NotInMatch = 443,  // the device plays no side of that match
    MatchEnded = 444,  // a side left or both saw it to its end
    InputGap = 445,  // input that does not follow what the service keeps
};

}  // namespace accountservice
