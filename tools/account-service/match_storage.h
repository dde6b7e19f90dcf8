#pragma once
// The online matches the service keeps: who made and who joined each, their set-ups, the
// seed, and every input frame and state hash either side sent, until the match ends. Kept in
// the same database as the accounts; each operation is one statement or one transaction, so
// any copy of the service on that database serves any match. Inputs are kept asynchronously:
// the sends of many matches go into one transaction, and each hears when it is committed.
#include "storage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace accountservice {

struct StoredMatch {
    std::string code;
    std::array<std::string, 2> device;   // host, guest (empty until one joins)
    std::array<std::string, 2> account;
    std::array<std::string, 2> setup;    // each side's set-up, JSON text
    std::uint32_t seed = 0;
    Seconds created = 0;
    std::array<std::uint32_t, 2> known{};  // frames of each side's input kept (0 .. known - 1)
    int leftSide = -1;                   // the side that left, or -1
    std::array<bool, 2> finished{};      // the side saw the match to its end
};

// A run of one side's input: frames are the wire's JSON texts, one per frame from `from`.
struct MatchFrames {
    std::uint32_t from = 0;
    std::vector<std::string> frames;
    std::vector<std::pair<std::uint32_t, std::string>> hashes;  // (frame, 16 hex digits)
};

// What became of a run handed to addFrames.
struct KeptFrames {
    std::optional<std::uint32_t> known;  // the side's new count of kept frames; none for a gap or no such match
    std::string failure;                 // why nothing could be written, or empty
};

class MatchStorage {
public:
    virtual ~MatchStorage() = default;

    // False when the code is taken.
    virtual bool addMatch(const StoredMatch& match) = 0;
    virtual std::optional<StoredMatch> match(const std::string& code) = 0;
    // A device's session with its account's status, as Storage::sessionAndStatus() reads it,
    // and the match of that code (none when there is no such match), in one read; none when
    // the device has no session.
    virtual std::optional<std::pair<SessionAndStatus, std::optional<StoredMatch>>> sessionAndMatch(
        const std::string& deviceId, const std::string& code) = 0;
    // The matches of those codes that exist, in one read (or a few for very many codes).
    virtual std::vector<StoredMatch> matches(const std::vector<std::string>& codes) = 0;
    // Makes the device the match's guest, only while it has none; false otherwise.
    virtual bool joinMatch(const std::string& code, const std::string& device, const std::string& account,
                           const std::string& setup) = 0;
    // Keeps a side's frames that follow what is kept (frames already kept are skipped) and its
    // hashes, in one step, and returns at once: `kept` hears the outcome once it is committed,
    // on a thread of the storage's own. A side's runs are kept in the order they were handed in.
    virtual void addFrames(std::string code, int side, MatchFrames run, std::function<void(KeptFrames)> kept) = 0;
    // A side's kept frames from `from` up to `known` (its count as the caller read it; at most
    // `most` of them) and its hashes of frames >= hashFrom.
    virtual MatchFrames frames(const std::string& code, int side, std::uint32_t from, std::uint32_t known,
                               std::uint32_t most, std::uint32_t hashFrom) = 0;
    // Marks the side that left; the match takes no more input, and what both sent stays to be read.
    virtual void setLeft(const std::string& code, int side) = 0;
    // Marks a side finished (a side that left finishes too); when both are, the match's inputs go.
    virtual void setFinished(const std::string& code, int side) = 0;
    // Removes the matches no one joined that were made before `unjoinedBefore`, and those
    // made before `anyBefore`, with their inputs. Answers how many went.
    virtual int removeOldMatches(Seconds unjoinedBefore, Seconds anyBefore) = 0;
};

}  // namespace accountservice
